// The bench's operator: a thread of its own that polls for a visible
// top-level window of one class in this process, notes the moment it first
// sees it, and asks it to close with WM_CLOSE. A message box that shows up
// instead is read, answered and reported, so that a failing run never hangs.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "bench/Clock.h"

namespace bench {

class VisibleWindowWatcher {
public:
    VisibleWindowWatcher();
    ~VisibleWindowWatcher();
    VisibleWindowWatcher(const VisibleWindowWatcher&) = delete;
    VisibleWindowWatcher& operator=(const VisibleWindowWatcher&) = delete;

    // Starts looking for `className` (the thread wakes at once).
    void Arm(const std::string& className);

    struct Sighting {
        std::optional<Ticks> visibleAt;  // when the window was first seen visible
        std::string failure;             // a message box's text, or a timeout
    };
    // Waits for the end of the current watch (the window seen, a box
    // answered, or 30 s without either) and returns what happened.
    Sighting Wait();

private:
    void Run();
    bool Poll();  // one look; true when the watch is over

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string className_;
    bool armed_ = false;
    bool stopping_ = false;
    Ticks armedAt_ = 0;
    Sighting sighting_;
    std::thread thread_;
};

}  // namespace bench
