// Drives a modal loop from inside: the steps of a test run one per timer
// tick on the calling thread, on whichever loop is pumping its messages (the
// form's, or a message box's). Messages a step posts are handled before the
// next step runs, since a timer tick comes only when the queue is empty.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace backendtest {

class StepScript {
public:
    // An action, or a check that returns false while what it waits for has
    // not happened yet (it then runs again on the next tick, a bounded
    // number of times).
    struct Step {
        template <class Fn, class = std::enable_if_t<!std::is_same_v<std::decay_t<Fn>, Step>>>
        Step(Fn fn) {  // NOLINT: lambdas convert implicitly
            if constexpr (std::is_same_v<decltype(fn()), bool>) run = std::move(fn);
            else run = [fn = std::move(fn)]() mutable {
                fn();
                return true;
            };
        }
        std::function<bool()> run;
    };

    // Starts ticking; only one script runs at a time.
    explicit StepScript(std::vector<Step> steps);
    // Stops ticking and removes the WM_QUIT the script may have posted.
    ~StepScript();
    StepScript(const StepScript&) = delete;
    StepScript& operator=(const StepScript&) = delete;

    // Steps that ran so far.
    size_t StepsRun() const { return next_; }
    // The loop kept running long after the last step, so the script posted
    // WM_QUIT to end it: the test's close request did not end the loop.
    bool LoopOutlivedScript() const { return outlived_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) noexcept;
    void RunNext() noexcept;

    std::vector<Step> steps_;
    size_t next_ = 0;
    int retries_ = 0;
    int idleTicks_ = 0;
    bool outlived_ = false;
    bool running_ = false;
    UINT_PTR timer_ = 0;
};

}  // namespace backendtest
