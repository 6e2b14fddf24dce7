// The descriptions the operator sees for system exceptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/guard/SystemExceptionText.h"

namespace {

// One call and the text it must give. The size of arguments is passed as the argument count, so {}
// stands for an exception without arguments.
struct TextCase {
    DWORD code;
    ULONG_PTR address;
    std::vector<ULONG_PTR> arguments;
    std::string expected;
};

TEST(PluginExceptionText, DescribesCodesAsTheSystemDoes) {
    // The first three rows cover the known kinds of access. The next three, with no argument, one
    // argument and the unknown kind 5, must all stop after the first address. The stack overflow
    // row carries two arguments that must not show in its text. The last four codes have no row in
    // the table, and 00000001 also checks the padding to eight digits.
    const std::vector<TextCase> cases = {
        {0xC0000005u, 0x1234ABCDu, {1, 0}, "Access violation at address 1234ABCD. Write of address 00000000"},
        {0xC0000005u, 0x00401000u, {0, 0xDEADBEEFu}, "Access violation at address 00401000. Read of address DEADBEEF"},
        {0xC0000005u, 0x0000000Cu, {8, 0x0000000Cu}, "Access violation at address 0000000C. Execute of address 0000000C"},
        {0xC0000005u, 0x1234ABCDu, {}, "Access violation at address 1234ABCD"},
        {0xC0000005u, 0x1234ABCDu, {1}, "Access violation at address 1234ABCD"},
        {0xC0000005u, 0x1234ABCDu, {5, 0x10}, "Access violation at address 1234ABCD"},
        {0xC0000094u, 0x1000u, {}, "Integer divide by zero"},
        {0xC0000095u, 0x1000u, {}, "Integer overflow"},
        {0xC00000FDu, 0x1000u, {1, 0x1000}, "Stack overflow"},
        {0xC000001Du, 0x1000u, {}, "Illegal instruction"},
        {0xC0000096u, 0x1000u, {}, "Privileged instruction"},
        {0xC000008Eu, 0x1000u, {}, "Floating point division by zero"},
        {0xC0000090u, 0x1000u, {}, "Invalid floating point operation"},
        {0xC0000091u, 0x1000u, {}, "Floating point overflow"},
        {0xC0000093u, 0x1000u, {}, "Floating point underflow"},
        {0xC000008Cu, 0x1000u, {}, "Array bounds exceeded"},
        {0x80000002u, 0x1000u, {}, "Datatype misalignment"},
        {0xC0000135u, 0x1000u, {}, "External exception C0000135"},
        {0x0EEDFADEu, 0x1000u, {}, "External exception 0EEDFADE"},
        {0xE0564C4Du, 0x1000u, {}, "External exception E0564C4D"},
        {0x00000001u, 0x1000u, {}, "External exception 00000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // For an empty vector data() may be null, which is allowed here because the arguments are
        // read only from a count of two upwards.
        EXPECT_EQ(velmora::DescribeSystemException(c.code, reinterpret_cast<const void*>(c.address),
                                                   static_cast<DWORD>(c.arguments.size()), c.arguments.data()),
                  c.expected);
    }
}

}  // namespace
