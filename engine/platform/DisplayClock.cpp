/*
 * Counts presented frames and the seconds up to the latest one; a first frame without Start begins
 * the count at zero seconds.
 */
#include "engine/platform/DisplayClock.h"

namespace engine {

void DisplayClock::Start(Clock::time_point now) {
    active_ = true;
    start_ = now;
    frames_ = 0;
    seconds_ = 0;
}

void DisplayClock::FramePresented(Clock::time_point now) {
    if (!active_) Start(now);
    ++frames_;
    seconds_ = std::chrono::duration<double>(now - start_).count();
}

void DisplayClock::Reset() {
    active_ = false;
    frames_ = 0;
    seconds_ = 0;
}

}  // namespace engine
