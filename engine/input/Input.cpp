/*
 * Queues pointer events and hands them out once per frame, in the world's Input phase. A press is
 * offered to the pointer handlers in priority order; the first to accept it owns the pointer until
 * release or cancel, and pointers nobody claimed go to the gestures. Moves of unclaimed pointers
 * are gathered and flushed to gestures before a press, before an unclaimed release and at the end
 * of the pass. The pointer list changes only while queued events are handled, since injecting from
 * a callback merely adds to the queue. The pass ends by rebuilding the touch list from the
 * pointers still down.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Input::~Input() {
    // Recognisers and handlers are not owned and may outlive this object; clearing their back
    // pointer keeps their destructors from calling into a destroyed Input.
    for (Gesture* g : gestures_)
        if (g) g->input_ = nullptr;
    for (auto& h : handlers_)
        if (h.handler) h.handler->input_ = nullptr;
}

Input& Input::Get() {
    return Of(World::Current());
}

Input& Input::Of(World& world) {
    Input& in = world.GetService<Input>();
    // The service is default-constructed without a world, so the first lookup attaches it; later
    // lookups find world_ set and do not add a second phase entry.
    if (!in.world_) in.Attach(world);
    return in;
}

void Input::Attach(World& world) {
    world_ = &world;
    phaseId_ = world.AddPhase(Phase::Input, PhaseRank::Input, [this] { Dispatch(); });
}

double Input::now() const {
    return world_ ? world_->timeState().unscaledTime : 0.0;
}

void Input::InjectDown(int pointerId, Vector2 position) {
    queue_.push_back({EventType::Down, pointerId, position});
}
void Input::InjectMove(int pointerId, Vector2 position) {
    queue_.push_back({EventType::Move, pointerId, position});
}
void Input::InjectUp(int pointerId, Vector2 position) {
    queue_.push_back({EventType::Up, pointerId, position});
}
void Input::InjectCancel(int pointerId) {
    queue_.push_back({EventType::Cancel, pointerId, Vector2(0)});
}
void Input::CancelAll() {
    queue_.push_back({EventType::CancelAll, 0, Vector2(0)});
}

const Pointer* Input::FindPointer(int pointerId) const {
    for (auto& s : pointers_)
        if (s.pointer.id == pointerId) return &s.pointer;
    return nullptr;
}

Input::PointerState* Input::FindState(int pointerId) {
    for (auto& s : pointers_)
        if (s.pointer.id == pointerId) return &s;
    return nullptr;
}

// A nested call returns at once, so callbacks never start a second pass over the same lists.
void Input::Dispatch() {
    if (dispatchDepth_ > 0) return;
    ++dispatchDepth_;
    // Deltas are measured from here, so a touch's delta spans all moves of the frame, and a
    // pointer without events reports Stationary.
    for (auto& s : pointers_) {
        s.frameStart = s.pointer.position;
        s.phase = TouchPhase::Stationary;
    }
    // Events injected by listeners during this dispatch wait for the next frame.
    dispatching_.clear();
    dispatching_.swap(queue_);
    for (const QueuedEvent& e : dispatching_) {
        switch (e.type) {
            case EventType::Down:
                HandleDown(e);
                break;
            case EventType::Move:
                HandleMove(e);
                break;
            case EventType::Up:
                HandleUp(e);
                break;
            case EventType::Cancel:
                HandleCancel(e.pointerId);
                break;
            case EventType::CancelAll: {
                // HandleCancel erases from pointers_, so the ids are copied before the loop.
                std::vector<int> ids;
                for (auto& s : pointers_)
                    ids.push_back(s.pointer.id);
                for (int id : ids)
                    HandleCancel(id);
                break;
            }
        }
    }
    FlushMoves();
    --dispatchDepth_;
    // Entries nulled by callbacks can be erased only now that the depth is back to zero.
    CompactLists();
    RebuildTouches();
}

void Input::HandleDown(const QueuedEvent& e) {
    if (FindState(e.pointerId)) {
        Log::Warning("Input: pointer " + std::to_string(e.pointerId) +
                     " is already down; the press is ignored");
        return;
    }
    // Gestures see the movement of the other fingers before the new press.
    FlushMoves();
    PointerState s;
    s.pointer.id = e.pointerId;
    s.pointer.position = s.pointer.pressPosition = s.pointer.previousPosition = e.position;
    s.pointer.pressTime = now();
    s.frameStart = e.position;
    s.phase = TouchPhase::Began;
    // Added before the handlers are asked, so FindPointer already finds the new pointer inside
    // their callbacks.
    pointers_.push_back(s);
    // Handlers may inject or cancel, which only queues; the copy keeps the press stable for them.
    Pointer p = s.pointer;
    PointerHandler* claimer = nullptr;
    for (size_t i = 0; i < handlers_.size() && !claimer; ++i) {
        PointerHandler* h = handlers_[i].handler;
        if (h && h->PointerDown(p)) claimer = h;
    }
    // A claim is kept in two parts: claimed stays true for the life of the pointer, while
    // claimedBy turns null if the handler is detached.
    if (PointerState* st = FindState(e.pointerId)) {
        st->claimedBy = claimer;
        st->claimed = claimer != nullptr;
    }
    if (claimer) return;
    // Looping by index with the size read each turn tolerates a callback that adds a gesture,
    // which may reallocate the list.
    for (size_t i = 0; i < gestures_.size(); ++i)
        if (Gesture* g = gestures_[i]) g->PointerPressed(p);
}

void Input::HandleMove(const QueuedEvent& e) {
    PointerState* s = FindState(e.pointerId);
    if (!s) {
        Log::Warning("Input: move of pointer " + std::to_string(e.pointerId) + " that is not down; ignored");
        return;
    }
    if (s->pointer.position == e.position) return;
    // With moves 10 to 14 to 20 in one frame, previousPosition ends as 14, while the touch delta
    // is 20 - 10 = 10.
    s->pointer.previousPosition = s->pointer.position;
    s->pointer.position = e.position;
    // A press followed by a move in the same frame still reports Began, so the start of a touch is
    // not lost.
    if (s->phase != TouchPhase::Began) s->phase = TouchPhase::Moved;
    if (s->claimedBy) {
        Pointer p = s->pointer;
        s->claimedBy->PointerMove(p);
    } else if (!s->claimed) {
        s->moved = true;
    }
}

void Input::HandleUp(const QueuedEvent& e) {
    PointerState* s = FindState(e.pointerId);
    if (!s) {
        Log::Warning("Input: release of pointer " + std::to_string(e.pointerId) +
                     " that is not down; ignored");
        return;
    }
    // A release may carry a new position. Gestures get it as a move first; a claiming handler gets
    // no PointerMove and reads it from PointerUp.
    if (s->pointer.position != e.position) {
        s->pointer.previousPosition = s->pointer.position;
        s->pointer.position = e.position;
        if (!s->claimed) s->moved = true;
    }
    Pointer p = s->pointer;
    PointerHandler* claimer = s->claimedBy;
    if (s->claimed) {
        pointers_.erase(pointers_.begin() + (s - pointers_.data()));
        if (claimer) claimer->PointerUp(p);
        return;
    }
    // The pointer must still be listed here, or its last movement would never reach the gestures.
    FlushMoves();
    if (PointerState* st = FindState(e.pointerId))
        pointers_.erase(pointers_.begin() + (st - pointers_.data()));
    for (size_t i = 0; i < gestures_.size(); ++i)
        if (Gesture* g = gestures_[i]) g->PointerReleased(p);
}

void Input::HandleCancel(int pointerId) {
    PointerState* s = FindState(pointerId);
    if (!s) return;
    Pointer p = s->pointer;
    PointerHandler* claimer = s->claimedBy;
    bool claimed = s->claimed;
    // Erasing the pointer also drops its unflushed move, so gestures get the cancel without that
    // movement.
    pointers_.erase(pointers_.begin() + (s - pointers_.data()));
    if (claimed) {
        if (claimer) claimer->PointerCancel(p);
        return;
    }
    for (size_t i = 0; i < gestures_.size(); ++i)
        if (Gesture* g = gestures_[i]) g->PointerCancelled(p);
}

void Input::FlushMoves() {
    movedScratch_.clear();
    for (auto& s : pointers_)
        if (s.moved) {
            s.moved = false;
            // These addresses point into pointers_ and hold only during this call, so a gesture
            // must not keep them.
            movedScratch_.push_back(&s.pointer);
        }
    if (movedScratch_.empty()) return;
    for (size_t i = 0; i < gestures_.size(); ++i)
        if (Gesture* g = gestures_[i]) g->PointersMoved(movedScratch_);
}

void Input::CompactLists() {
    // During a dispatch the loops above walk these lists by index; erasing then would shift
    // entries and skip one, so nulls stay until the pass ends.
    if (dispatchDepth_ > 0) return;
    gestures_.erase(std::remove(gestures_.begin(), gestures_.end(), nullptr), gestures_.end());
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](auto& h) { return !h.handler; }),
                    handlers_.end());
}

// A pointer pressed and released within one frame never appears here; a release shows as the touch
// being absent.
void Input::RebuildTouches() {
    touches_.clear();
    for (auto& s : pointers_)
        touches_.push_back({s.pointer.id, s.pointer.position, s.pointer.position - s.frameStart, s.phase});
}

void Input::AddRecognizer(Gesture& gesture) {
    if (gesture.input_ == this) return;
    if (gesture.input_) gesture.input_->RemoveRecognizer(gesture);
    gesture.input_ = this;
    gestures_.push_back(&gesture);
}

void Input::RemoveRecognizer(Gesture& gesture) {
    if (gesture.input_ != this) return;
    DetachRecognizer(gesture);
    gesture.Forget();
}

// Leaves out Forget, because the base destructor also comes here, when the derived part that
// implements it is already gone.
void Input::DetachRecognizer(Gesture& gesture) {
    for (auto& g : gestures_)
        if (g == &gesture) g = nullptr;
    gesture.input_ = nullptr;
    CompactLists();
}

int Input::recognizerCount() const {
    // Removals during a dispatch leave nulls behind, which are not counted.
    return static_cast<int>(std::count_if(gestures_.begin(), gestures_.end(), [](Gesture* g) { return g; }));
}

void Input::AddPointerHandler(PointerHandler& handler, int priority) {
    if (handler.input_) handler.input_->RemovePointerHandler(handler);
    handler.input_ = this;
    // Lower values are asked first, and equal ones in the order added: with 0, 10, 10 present, a
    // new 5 goes to index 1 and a new 10 to the end.
    auto pos = std::upper_bound(handlers_.begin(), handlers_.end(), priority,
                                [](int p, const HandlerSlot& s) { return p < s.priority; });
    handlers_.insert(pos, {&handler, priority});
}

void Input::RemovePointerHandler(PointerHandler& handler) {
    if (handler.input_ != this) return;
    DetachHandler(handler);
}

void Input::DetachHandler(PointerHandler& handler) {
    for (auto& h : handlers_)
        if (h.handler == &handler) h.handler = nullptr;
    // Its pointers go on without a handler; they stay hidden from gestures until released.
    for (auto& s : pointers_)
        if (s.claimedBy == &handler) s.claimedBy = nullptr;
    handler.input_ = nullptr;
    CompactLists();
}

Vector2 Input::FromTopLeft(Vector2 windowPosition, float screenHeight) {
    // Flips y between a top-left and a bottom-left origin: at height 600, y 100 becomes 500.
    // ToTopLeft is the same flip, so each undoes the other.
    return {windowPosition.x, screenHeight - windowPosition.y};
}

Vector2 Input::ToTopLeft(Vector2 screenPosition, float screenHeight) {
    return {screenPosition.x, screenHeight - screenPosition.y};
}

Vector2 Input::FromScreenFraction(Vector2 fraction, Vector2 screenSize) {
    // The fraction counts from the top left, the result from the bottom left: (0.25, 0.25) on 800
    // by 600 gives (200, 450).
    return {fraction.x * screenSize.x, (1.f - fraction.y) * screenSize.y};
}

}  // namespace engine
