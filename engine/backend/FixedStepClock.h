#pragma once

namespace engine {

// Turns real elapsed time into whole simulation steps of a fixed length, so the world advances the same
// whatever the draw rate. A long stall (a dragged window, a breakpoint) runs at most maxSteps at once and
// forgets the rest instead of racing to catch up.
class FixedStepClock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0, int maxSteps = 8) : step_(step), maxSteps_(maxSteps) {}

    // Adds real seconds; returns the steps now due.
    int Advance(double realSeconds) {
        if (!(realSeconds > 0)) return 0;
        accumulator_ += realSeconds;
        int due = static_cast<int>(accumulator_ / step_ + 1e-9);
        if (due > maxSteps_) {
            accumulator_ = 0;
            return maxSteps_;
        }
        accumulator_ -= due * step_;
        if (accumulator_ < 0) accumulator_ = 0;
        return due;
    }
    // How far the clock is into the next step, 0..1.
    double fraction() const { return accumulator_ / step_; }
    double step() const { return step_; }
    void Reset() { accumulator_ = 0; }

private:
    double step_;
    int maxSteps_;
    double accumulator_ = 0;
};

}  // namespace engine
