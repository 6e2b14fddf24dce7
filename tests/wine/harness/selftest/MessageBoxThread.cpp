/*
 * Runs a blocking MessageBoxA on a second thread and hands its thread id, answer and completion
 * back through atomics. The id is stored before the call and the result before done_, so once
 * WaitDone returns true, result() is final. Destruction closes a box that is still up, then joins.
 */
#include "tests/wine/harness/selftest/MessageBoxThread.h"

#include "tests/wine/harness/MessageBoxProbe.h"
#include "tests/wine/harness/MessagePump.h"
#include "tests/wine/harness/WindowQuery.h"

namespace wineharness_test {

namespace {
constexpr int kCloseTimeoutMs = 10000;
}

MessageBoxThread::MessageBoxThread(HWND owner, std::string text, std::string caption, UINT flags)
    : thread_([this, owner, text = std::move(text), caption = std::move(caption), flags] {
          threadId_ = GetCurrentThreadId();
          result_ = MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
          done_ = true;
      }) {}

MessageBoxThread::~MessageBoxThread() {
    if (!done_) {
        wineharness::WindowFilter filter;
        filter.className = wineharness::kDialogClass;
        // The search below needs the id to pick out this thread's box, and the new thread may not
        // have stored it yet.
        wineharness::PumpUntil([&] { return threadId_ != 0; }, kCloseTimeoutMs);
        filter.threadId = threadId_;
        filter.visibleOnly = false;
        for (HWND box : wineharness::FindTopLevelWindows(filter)) PostMessageA(box, WM_CLOSE, 0, 0);
        // Boxes without a Cancel button ignore WM_CLOSE; press their first button.
        if (!WaitDone(kCloseTimeoutMs / 2)) {
            for (HWND box : wineharness::FindTopLevelWindows(filter)) {
                const auto content = wineharness::ReadMessageBox(box);
                if (!content.buttons.empty()) wineharness::DismissMessageBox(box, content.buttons.front().id);
            }
        }
        WaitDone(kCloseTimeoutMs);
    }
    // A bare join does not pump, so the waits above come first.
    thread_.join();
}

bool MessageBoxThread::WaitDone(int timeoutMs) {
    return wineharness::PumpUntil([&] { return done_.load(); }, timeoutMs);
}

}  // namespace wineharness_test
