/*
 * Builds the operator's text for an exception from its code, its address and its arguments. An
 * access violation is dealt with first, since its text is put together from the address and the
 * arguments. Other codes are looked up in a fixed table, and a code without a row is shown in
 * hexadecimal, so there is a text for every code.
 */
#include "plugins/guard/SystemExceptionText.h"

#include <cstdio>

namespace velmora {
namespace {

struct CodeDescription {
    DWORD code;
    const char* text;
};

const CodeDescription kDescriptions[] = {
    {0xC0000006u, "In-page I/O error"},
    {0xC0000008u, "Invalid handle"},
    {0xC000001Du, "Illegal instruction"},
    {0xC0000025u, "Non-continuable exception"},
    {0xC0000026u, "Invalid exception disposition"},
    {0xC000008Cu, "Array bounds exceeded"},
    {0xC000008Du, "Floating point denormal operand"},
    {0xC000008Eu, "Floating point division by zero"},
    {0xC000008Fu, "Floating point inexact result"},
    {0xC0000090u, "Invalid floating point operation"},
    {0xC0000091u, "Floating point overflow"},
    {0xC0000092u, "Floating point stack check"},
    {0xC0000093u, "Floating point underflow"},
    {0xC0000094u, "Integer divide by zero"},
    {0xC0000095u, "Integer overflow"},
    {0xC0000096u, "Privileged instruction"},
    {0xC00000FDu, "Stack overflow"},
    {0x80000001u, "Guard page violation"},
    {0x80000002u, "Datatype misalignment"},
    {0x80000003u, "Breakpoint"},
    {0x80000004u, "Single step"},
};

constexpr DWORD kAccessViolation = 0xC0000005u;

// Eight digits and the closing zero fill the buffer exactly; 0x1000 gives "00001000".
std::string Hex(ULONG_PTR value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08lX", static_cast<unsigned long>(value));
    return digits;
}

// The first argument of an access violation says what the code tried.
const char* AccessKind(ULONG_PTR kind) {
    switch (kind) {
        case 0: return "Read";
        case 1: return "Write";
        case 8: return "Execute";
        default: return nullptr;
    }
}

}  // namespace

std::string DescribeSystemException(DWORD code, const void* address, DWORD argumentCount, const ULONG_PTR* arguments) {
    if (code == kAccessViolation) {
        std::string text = "Access violation at address " + Hex(reinterpret_cast<ULONG_PTR>(address));
        // The kind and the address it concerns are read only when both were passed, so arguments
        // may be null for a smaller count. An unlisted kind, such as 5, also leaves the text at
        // its first part.
        if (argumentCount >= 2) {
            if (const char* kind = AccessKind(arguments[0])) {
                text += ". ";
                text += kind;
                text += " of address " + Hex(arguments[1]);
            }
        }
        return text;
    }
    for (const auto& known : kDescriptions)
        if (known.code == code) return known.text;
    return "External exception " + Hex(code);
}

}  // namespace velmora
