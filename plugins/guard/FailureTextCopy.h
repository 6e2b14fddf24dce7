// A copy of a plug-in failure's text, made by the guard's handler while the
// exception is being dispatched: no C++ exception may leave that handler, so
// the bytes come from the process heap, which answers a shortage with a null
// block instead of throwing, and go back to it when the copy is destroyed.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

namespace velmora {

class FailureTextCopy {
public:
    // Kept when the heap has no room for the whole text.
    static constexpr std::size_t kFallbackLimit = 4096;

    FailureTextCopy() = default;
    ~FailureTextCopy();
    FailureTextCopy(const FailureTextCopy&) = delete;
    FailureTextCopy& operator=(const FailureTextCopy&) = delete;

    // Copies the size bytes at text, which the caller has found readable.
    // If the heap cannot hold them, keeps the first kFallbackLimit bytes or
    // fewer, ending on a whole character of the system code page, and marks
    // the copy as cut. Never throws.
    void Assign(const char* text, std::size_t size) noexcept;

    std::string_view View() const noexcept;
    // Whether the heap was short and the copy holds only the text's start.
    bool Cut() const noexcept { return cut_; }

private:
    char* heap_ = nullptr;
    std::size_t size_ = 0;
    bool cut_ = false;
    char fallback_[kFallbackLimit];
};

}  // namespace velmora
