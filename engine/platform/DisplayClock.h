#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The frames a window really showed and the real time they took, as a device's frame counter sees them.
// The world steps on a fixed clock whatever the screen does, so frame rates and load times read from here
// while a window reports; a headless run reports nothing and readers keep the simulated step.
class DisplayClock {
public:
    using Clock = std::chrono::steady_clock;

    // The window opened: real time counts from here.
    static void Start(Clock::time_point now = Clock::now());
    // A frame was shown.
    static void FramePresented(Clock::time_point now = Clock::now());
    // The window closed.
    static void Reset();

    static bool active() { return active_; }
    static uint64_t frames() { return frames_; }
    // Real seconds from the start to the last frame shown.
    static double seconds() { return seconds_; }

private:
    static inline bool active_ = false;
    static inline Clock::time_point start_{};
    static inline uint64_t frames_ = 0;
    static inline double seconds_ = 0;
};

}  // namespace engine
