#include "vcl/win32/tests/StepScript.h"

#include <cstdio>

namespace backendtest {
namespace {

constexpr UINT kTickMilliseconds = 20;
// Ticks after the last step before the script gives up on the loop ending.
constexpr int kIdleTicksBeforeQuit = 250;
// Times a waiting step runs before the script moves on regardless.
constexpr int kMostRetries = 100;

StepScript* g_running = nullptr;

}  // namespace

StepScript::StepScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    g_running = this;
    timer_ = SetTimer(nullptr, 0, kTickMilliseconds, &StepScript::Tick);
}

StepScript::~StepScript() {
    if (timer_) KillTimer(nullptr, timer_);
    if (g_running == this) g_running = nullptr;
    if (outlived_) {
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
}

void CALLBACK StepScript::Tick(HWND, UINT, UINT_PTR, DWORD) noexcept {
    if (g_running) g_running->RunNext();
}

void StepScript::RunNext() noexcept {
    // A step that pumps messages itself must not start the next one.
    if (running_) return;
    running_ = true;
    if (next_ < steps_.size()) {
        bool done = true;
        try {
            done = steps_[next_].run();
        } catch (...) {
            std::fprintf(stderr, "a test step failed with an exception\n");
        }
        if (done || ++retries_ >= kMostRetries) {
            ++next_;
            retries_ = 0;
        }
    } else if (!outlived_ && ++idleTicks_ >= kIdleTicksBeforeQuit) {
        outlived_ = true;
        PostQuitMessage(0);
    }
    running_ = false;
}

}  // namespace backendtest
