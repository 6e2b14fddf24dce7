/*
 * Looks for a window from a second thread, which a caller drives with Arm and then Wait. Arm
 * clears the old result and sets armed_; the thread polls until Poll ends the watch, then clears
 * armed_, and that releases Wait. One mutex guards the state both sides share, and one condition
 * variable carries the signals in both directions.
 */
#include "bench/VisibleWindowWatcher.h"

#include "tests/wine/harness/MessageBoxProbe.h"

namespace bench {
namespace {

constexpr double kGiveUpMs = 30000;

HWND VisibleWindowOfThisProcess(const char* className) {
    const DWORD self = GetCurrentProcessId();
    for (HWND window = FindWindowExA(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExA(nullptr, window, className, nullptr)) {
        DWORD process = 0;
        // FindWindowExA walks the top-level windows of every process, so the owner is checked
        // here.
        GetWindowThreadProcessId(window, &process);
        if (process == self && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

}  // namespace

// thread_ is the last member declared, so the mutex, the condition variable and the flags exist
// before Run touches them.
VisibleWindowWatcher::VisibleWindowWatcher() : thread_([this] { Run(); }) {}

VisibleWindowWatcher::~VisibleWindowWatcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void VisibleWindowWatcher::Arm(const std::string& className) {
    std::lock_guard<std::mutex> lock(mutex_);
    className_ = className;
    sighting_ = Sighting{};
    armedAt_ = Now();
    armed_ = true;
    changed_.notify_all();
}

VisibleWindowWatcher::Sighting VisibleWindowWatcher::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !armed_; });
    return sighting_;
}

// Run calls this with mutex_ held. The watched window is looked for first, so a box is answered
// only while no such window is visible.
bool VisibleWindowWatcher::Poll() {
    if (HWND window = VisibleWindowOfThisProcess(className_.c_str())) {
        sighting_.visibleAt = Now();
        PostMessageA(window, WM_CLOSE, 0, 0);
        return true;
    }
    if (HWND box = VisibleWindowOfThisProcess(wineharness::kDialogClass)) {
        sighting_.failure = "a message box came up: " + wineharness::ReadMessageBox(box).text;
        wineharness::DismissMessageBox(box);
        return true;
    }
    if (Milliseconds(Now() - armedAt_) > kGiveUpMs) {
        sighting_.failure = "no visible " + className_ + " window within 30 s";
        return true;
    }
    return false;
}

// Polls about once a millisecond: finer polling would keep the wineserver
// busy on behalf of this thread and slow down the thread being measured.
void VisibleWindowWatcher::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return armed_ || stopping_; });
        if (stopping_) return;
        while (armed_ && !stopping_) {
            if (Poll()) {
                armed_ = false;
                changed_.notify_all();
                break;
            }
            // Letting go of the mutex while sleeping lets Arm and the destructor in; both flags
            // are tested again afterwards.
            lock.unlock();
            Sleep(1);
            lock.lock();
        }
    }
}

}  // namespace bench
