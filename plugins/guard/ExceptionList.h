// The head of the calling thread's chain of structured-exception frame
// records, kept by 32-bit Windows at fs:[0].
#pragma once

namespace velmora {

inline void* ReadExceptionList() noexcept {
    void* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

inline void WriteExceptionList(void* head) noexcept { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }

}  // namespace velmora
