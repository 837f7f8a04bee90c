#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Gesture.h"
#include "engine/input/Pointer.h"

namespace engine {

// Pointer and touch input of one world. Backends (and tests) inject events; they are queued and dispatched
// once a frame in Phase::Input, in the order injected: first to the pointer handlers (the UI), then, for
// pointers no handler claimed, to the gesture recognisers.
//
// Screen space: pixels, origin at the BOTTOM-left corner, y pointing up (x in [0, width], y in [0, height]).
// Windows report positions from the top-left corner; FromTopLeft and ToTopLeft convert. The mouse acts as
// one finger with the id kMousePointerId.
class Input : public Service {
public:
    static constexpr int kMousePointerId = -1;

    Input() = default;
    ~Input() override;

    // The current world's input; the first use hooks its dispatch into the world's frame.
    static Input& Get();
    static Input& Of(World& world);

    // Queued for the next dispatch (an event injected during a dispatch waits for the next frame).
    void InjectDown(int pointerId, Vector2 position);
    void InjectMove(int pointerId, Vector2 position);
    void InjectUp(int pointerId, Vector2 position);
    // The pointer is dropped: its handler gets a cancel, gestures that use it are cancelled.
    void InjectCancel(int pointerId);
    // Drops every pointer at that point of the queue (focus lost, application paused).
    void CancelAll();

    // Runs the queued events; the world's Phase::Input calls it.
    void Dispatch();

    // Pointers down after the last dispatch.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool IsPointerDown(int pointerId) const { return FindPointer(pointerId) != nullptr; }
    // Null when the pointer is not down.
    const Pointer* FindPointer(int pointerId) const;

    void AddRecognizer(Gesture& gesture);
    void RemoveRecognizer(Gesture& gesture);
    int recognizerCount() const;

    // Handlers with a lower priority value see presses first.
    void AddPointerHandler(PointerHandler& handler, int priority = 0);
    void RemovePointerHandler(PointerHandler& handler);

    // Whether a backend draws markers under the fingers; off by default.
    bool showTouches() const { return showTouches_; }
    void SetShowTouches(bool show) { showTouches_ = show; }

    // Window (top-left origin, y down) to screen space (bottom-left origin, y up), and back.
    static Vector2 FromTopLeft(Vector2 windowPosition, float screenHeight);
    static Vector2 ToTopLeft(Vector2 screenPosition, float screenHeight);
    // A fraction of the screen with (0,0) at the top-left and (1,1) at the bottom-right, as input scripts
    // give positions, to screen space.
    static Vector2 FromScreenFraction(Vector2 fraction, Vector2 screenSize);

private:
    enum class EventType { Down, Move, Up, Cancel, CancelAll };
    struct QueuedEvent {
        EventType type;
        int pointerId;
        Vector2 position;
    };
    struct PointerState {
        Pointer pointer;
        PointerHandler* claimedBy = nullptr;
        bool claimed = false;  // stays set when the claiming handler goes away: gestures never see it
        bool moved = false;    // moved since the gestures last saw it
        Vector2 frameStart{0};
        TouchPhase phase = TouchPhase::Began;
    };
    struct HandlerSlot {
        PointerHandler* handler;
        int priority;
    };

    void Attach(World& world);
    void HandleDown(const QueuedEvent& e);
    void HandleMove(const QueuedEvent& e);
    void HandleUp(const QueuedEvent& e);
    void HandleCancel(int pointerId);
    void FlushMoves();
    PointerState* FindState(int pointerId);
    void CompactLists();
    void RebuildTouches();
    void DetachRecognizer(Gesture& gesture);
    void DetachHandler(PointerHandler& handler);
    double now() const;

    friend class Gesture;
    friend class PointerHandler;

    World* world_ = nullptr;
    int phaseId_ = 0;
    std::vector<QueuedEvent> queue_;
    std::vector<QueuedEvent> dispatching_;
    std::vector<PointerState> pointers_;
    std::vector<Gesture*> gestures_;  // null when removed during a dispatch
    std::vector<HandlerSlot> handlers_;
    std::vector<const Pointer*> movedScratch_;
    std::vector<Touch> touches_;
    int dispatchDepth_ = 0;
    bool showTouches_ = false;
};

}  // namespace engine
