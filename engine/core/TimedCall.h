#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class Component;

namespace detail {
struct TimedCallState {
    std::function<void()> fn;
    std::shared_ptr<Life> owner;
    double delay = 0;
    double interval = -1;  // >= 0 for repeating calls
    double accumulated = 0;
    int64_t startFrame = 0;
    bool unscaled = false;
    bool done = false;
};
}  // namespace detail

// Handle of a timed call. A default handle stands for a call never started: not pending, Cancel does nothing.
class TimedCall {
public:
    TimedCall() = default;
    explicit TimedCall(std::shared_ptr<detail::TimedCallState> s) : state_(std::move(s)) {}

    bool pending() const { return state_ && !state_->done; }
    void Cancel() {
        if (state_) state_->done = true;
    }
    explicit operator bool() const { return pending(); }

private:
    std::shared_ptr<detail::TimedCallState> state_;
};

}  // namespace engine
