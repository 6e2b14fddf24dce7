#pragma once
// Shows a MessageBoxA on a thread of its own, the way a product dialog
// would block its caller, and collects its answer.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace wineharness_test {

class MessageBoxThread {
public:
    MessageBoxThread(HWND owner, std::string text, std::string caption, UINT flags);
    // Closes the box if it is still up, pumping this thread's messages
    // meanwhile (the box talks to its owner while it closes).
    ~MessageBoxThread();
    MessageBoxThread(const MessageBoxThread&) = delete;
    MessageBoxThread& operator=(const MessageBoxThread&) = delete;

    DWORD threadId() const { return threadId_.load(); }
    // Waits, pumping, until MessageBoxA has returned.
    bool WaitDone(int timeoutMs);
    int result() const { return result_.load(); }

private:
    std::atomic<DWORD> threadId_{0};
    std::atomic<int> result_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace wineharness_test
