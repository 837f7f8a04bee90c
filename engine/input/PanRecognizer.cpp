/*
 * Turns pointer events into a pan by keeping a list of fingers and deriving the focus, delta and
 * distance from their centre. A press or release edits the list, and a move rewrites finger
 * positions. Event handlers store the new values before they call SetState, because the callback
 * runs inside it and reads them through the accessors.
 */
#include "engine/input/PanRecognizer.h"

#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

const char* PanStateName(PanRecognizer::State s) {
    switch (s) {
        case PanRecognizer::State::Idle:
            return "Idle";
        case PanRecognizer::State::Possible:
            return "Possible";
        case PanRecognizer::State::Began:
            return "Began";
        case PanRecognizer::State::Executing:
            return "Executing";
        case PanRecognizer::State::Ended:
            return "Ended";
        case PanRecognizer::State::Cancelled:
            return "Cancelled";
        case PanRecognizer::State::Failed:
            return "Failed";
    }
    return "?";
}

Vector2 PanRecognizer::Centre() const {
    Vector2 sum(0);
    for (auto& f : fingers_)
        sum += f.position;
    return fingers_.empty() ? focus_ : sum / static_cast<float>(fingers_.size());
}

PanRecognizer::Finger* PanRecognizer::FindFinger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

// Example: with start x 80 and focus x 100, a second finger landing at x 200 moves the centre to
// 150. Start becomes 130, so the distance stays 20.
void PanRecognizer::Rebase() {
    Vector2 c = Centre();
    start_ += c - focus_;
    focus_ = c;
}

void PanRecognizer::SetState(State s) {
    state_ = s;
    if (!onStateUpdated) return;
    CallGuarded([&] { onStateUpdated(*this); },
                [&](const char* what) {
                    // Names s instead of state_, since the callback may have changed state_
                    // itself, for instance by calling Cancel.
                    Log::Error(std::string("PanRecognizer: state callback threw in ") + PanStateName(s) +
                               ": " + what);
                });
}

void PanRecognizer::PointerPressed(const Pointer& p) {
    if (FindFinger(p.id)) return;
    if (!active()) {
        fingers_.clear();
        fingers_.push_back({p.id, p.position});
        focus_ = start_ = p.position;
        delta_ = Vector2(0);
        SetState(State::Possible);
        // The state is read again because the Possible callback may have cancelled the pan, and
        // Began must not follow that.
        if (state_ == State::Possible && threshold <= 0) SetState(State::Began);
        return;
    }
    fingers_.push_back({p.id, p.position});
    Rebase();
}

void PanRecognizer::PointersMoved(const std::vector<const Pointer*>& moved) {
    if (!active()) return;
    bool any = false;
    for (const Pointer* p : moved)
        if (Finger* f = FindFinger(p->id)) {
            f->position = p->position;
            any = true;
        }
    if (!any) return;
    Vector2 c = Centre();
    Vector2 d = c - focus_;
    // Two fingers moving apart equally leave the centre in place, which is no pan update.
    if (d.x == 0 && d.y == 0) return;
    focus_ = c;
    delta_ = d;
    if (state_ == State::Possible) {
        Vector2 dist = focus_ - start_;
        // Compares squares to avoid a root: a move of (6, 8) gives 100 and begins at threshold 10.
        if (glm::dot(dist, dist) >= threshold * threshold) SetState(State::Began);
        return;
    }
    SetState(State::Executing);
}

void PanRecognizer::PointerReleased(const Pointer& p) {
    Finger* f = FindFinger(p.id);
    if (!f || !active()) return;
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
    if (!fingers_.empty()) {
        Rebase();
        return;
    }
    delta_ = Vector2(0);
    SetState(state_ == State::Possible ? State::Failed : State::Ended);
}

void PanRecognizer::PointerCancelled(const Pointer& p) {
    // One dropped finger cancels the whole pan, even while others are still down.
    if (FindFinger(p.id) && active()) Cancel();
}

void PanRecognizer::Cancel() {
    fingers_.clear();
    if (!active()) return;
    delta_ = Vector2(0);
    SetState(State::Cancelled);
}

// Resets without going through SetState, so the callback does not run.
void PanRecognizer::Forget() {
    fingers_.clear();
    delta_ = Vector2(0);
    state_ = State::Idle;
}

}  // namespace engine
