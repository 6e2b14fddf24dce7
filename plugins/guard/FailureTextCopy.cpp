#include "plugins/guard/FailureTextCopy.h"

#include <cstring>

namespace velmora {
namespace {

// How many of the first size bytes of text to keep so that at most limit
// remain and the last one does not start a double-byte character.
std::size_t WholeCharactersWithin(const char* text, std::size_t size, std::size_t limit) noexcept {
    if (size <= limit) return size;
    std::size_t at = 0;
    while (at < limit) {
        const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[at])) ? 2 : 1;
        if (at + step > limit) break;
        at += step;
    }
    return at;
}

}  // namespace

FailureTextCopy::~FailureTextCopy() {
    if (heap_) HeapFree(GetProcessHeap(), 0, heap_);
}

void FailureTextCopy::Assign(const char* text, std::size_t size) noexcept {
    if (heap_) HeapFree(GetProcessHeap(), 0, heap_);
    heap_ = nullptr;
    size_ = 0;
    cut_ = false;
    if (size == 0) return;
    heap_ = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, size));
    if (heap_) {
        std::memcpy(heap_, text, size);
        size_ = size;
        return;
    }
    size_ = WholeCharactersWithin(text, size, kFallbackLimit);
    std::memcpy(fallback_, text, size_);
    cut_ = true;
}

std::string_view FailureTextCopy::View() const noexcept {
    if (size_ == 0) return {};
    return {heap_ ? heap_ : fallback_, size_};
}

}  // namespace velmora
