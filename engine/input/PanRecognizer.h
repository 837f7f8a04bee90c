#pragma once

#include <functional>
#include <vector>

#include "engine/input/Gesture.h"

namespace engine {

// A pan (drag) with one or more fingers. The focus is the centre of its fingers; a finger joining or
// leaving moves the focus without counting as movement. All values are screen pixels with y up.
//
// States and when the callback runs (on every change, and on every Executing update):
// - Possible: the first finger went down; it begins once the focus has moved `threshold` pixels from the
//   press (at once with the default threshold 0, with zero delta and distance).
// - Began: delta is the movement of this update, distance the movement since the press.
// - Executing: each later update with movement; delta since the previous update.
// - Ended: the last finger was lifted after it began; Failed: lifted before it began.
// - Cancelled: Cancel(), or the backend dropped one of its fingers.
// The end states stay until the next press.
class PanRecognizer : public Gesture {
public:
    enum class State { Idle, Possible, Began, Executing, Ended, Cancelled, Failed };
    static constexpr State Changed = State::Executing;

    using Callback = std::function<void(PanRecognizer&)>;

    float threshold = 0;
    Callback onStateUpdated;

    void SetThreshold(float pixels) { threshold = pixels; }
    void SetStateUpdated(Callback cb) { onStateUpdated = std::move(cb); }

    State state() const { return state_; }
    Vector2 focus() const { return focus_; }
    float focusX() const { return focus_.x; }
    float focusY() const { return focus_.y; }
    Vector2 delta() const { return delta_; }
    float deltaX() const { return delta_.x; }
    float deltaY() const { return delta_.y; }
    Vector2 distance() const { return focus_ - start_; }
    float distanceX() const { return focus_.x - start_.x; }
    float distanceY() const { return focus_.y - start_.y; }
    Vector2 startFocus() const { return start_; }
    int touchCount() const { return static_cast<int>(fingers_.size()); }
    bool active() const {
        return state_ == State::Possible || state_ == State::Began || state_ == State::Executing;
    }

    void Cancel() override;

protected:
    void PointerPressed(const Pointer& p) override;
    void PointersMoved(const std::vector<const Pointer*>& moved) override;
    void PointerReleased(const Pointer& p) override;
    void PointerCancelled(const Pointer& p) override;
    void Forget() override;

private:
    struct Finger {
        int id;
        Vector2 position;
    };
    Vector2 Centre() const;
    // A finger joined or left: the focus jumps, the start follows so the distance does not.
    void Rebase();
    void SetState(State s);
    Finger* FindFinger(int id);

    State state_ = State::Idle;
    std::vector<Finger> fingers_;
    Vector2 focus_{0};
    Vector2 start_{0};
    Vector2 delta_{0};
};

const char* PanStateName(PanRecognizer::State s);

}  // namespace engine
