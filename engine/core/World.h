#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/core/TimedCall.h"

namespace engine {

// Stages of a frame where engine modules hook in, in frame order.
enum class Phase {
    Input,       // input, gesture callbacks and UI events
    Physics,     // after each fixed step's FixedUpdate: physics and trigger events
    Tweens,      // after updates and timed calls
    Animation,   // agents and animators
    EndOfFrame,  // after deferred destruction: preferences flush
    Draw,
    Count
};

// Fixed places of entries inside a phase, lower first, so the order never depends on which module was used
// first; entries of one rank run in the order they were added.
struct PhaseRank {
    static constexpr int Default = 0;
    // Input
    static constexpr int Input = 0;             // pointer and key dispatch, gestures, UI events
    static constexpr int Network = 10;          // request completions
    static constexpr int DeviceCallbacks = 20;  // SDK stand-ins' callbacks, advertising id answers
    // Physics: the 3D world, then the 2D one. Tweens has one module.
    static constexpr int Physics2D = 10;
    static constexpr int Tweens = 0;
    // Animation
    static constexpr int Agents =
        0;  // agents move first, so animators and their clip events see this frame's motion
    static constexpr int Animators = 10;
    // EndOfFrame
    static constexpr int Preferences = -10;  // the frame's saved keys, first after deferred destruction
    static constexpr int Presentation = 0;   // UI bookkeeping before drawing
    static constexpr int Scene = 5;          // render bookkeeping, after the UI's
    static constexpr int Audio = 10;
    static constexpr int Records = 20;  // the SDK call record, reaping finished URL openers
};

namespace detail {
// A place in an update list: the component, and whether it runs now (enabled, on an active object), kept
// here so a pass steps over the components that do not run without reading them.
struct UpdateEntry {
    Component* component = nullptr;  // null once the component left the list
    bool runs = false;
};
// The started components of one execution-order value in one update list, in start order. A component that
// leaves empties its entry; the entries are closed up after a pass once enough of them are empty.
struct UpdateBucket {
    int order = 0;
    std::vector<UpdateEntry> entries;
    size_t holes = 0;
};
}  // namespace detail

// A per-world module state (physics world, tween manager, prefs store...), created on first use and
// destroyed with the world, so each test world starts fresh.
class Service {
public:
    virtual ~Service() = default;
};

// The running game: objects, the frame loop, clocks, timed calls and deferred destruction.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();
    // Functions run whenever a new world is made, to reset statics that belong to a world.
    static void AddResetHook(std::function<void()> hook);

    // One frame with the given real elapsed time.
    void Step(double realDelta);
    // Sends the quit hook to every live component, then destroys everything (destroy hooks see quitting).
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool quitting() const { return quitting_; }
    // Pause notices go to components of active objects; then onPause listeners (the store saves).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Destroys every root that is not persistent, at once.
    void UnloadScene();
    void DontDestroyOnLoad(GameObject& go);
    std::vector<GameObject*> roots() const;
    // Finds an active object by name or slash path from a root ("Canvas/Menu").
    GameObject* Find(std::string_view path) const;
    size_t objectCount() const { return objects_.size(); }

    // Deferred to the end of the frame.
    void Destroy(Object* o);
    // Runs destroy hooks of the whole subtree now; memory is released at the end of the frame.
    void DestroyImmediate(Object* o);

    // A load (scene or template): components created inside get their creation hooks when the scope ends,
    // by execution order then hierarchy order, all before any of their scene-start hooks.
    class LoadScope {
    public:
        explicit LoadScope(World& w);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

    private:
        World& world_;
        size_t mark_;
    };

    TimeState& timeState() { return time_; }
    const TimeState& timeState() const { return time_; }

    int AddPhase(Phase phase, int rank, std::function<void()> fn);
    int AddPhase(Phase phase, std::function<void()> fn) {
        return AddPhase(phase, PhaseRank::Default, std::move(fn));
    }
    void RemovePhase(int id);

    template <class T>
    T& GetService() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        services_.emplace(typeid(T), std::move(s));
        serviceOrder_.push_back(typeid(T));
        return ref;
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    Event<bool> onPause;
    Event<> onQuit;  // after every component's quit hook, before destruction

    // Internal: used by GameObject and Component.
    GameObject* NewObject(std::string name);
    void OnComponentAdded(Component& c);
    void OnActivated(GameObject& go);
    void OnDeactivated(GameObject& go);
    void OnComponentEnabledChanged(Component& c);
    TimedCall Schedule(Component& owner, double delay, double interval, std::function<void()> fn,
                       bool unscaled);
    // Runs a hook with the boundary every hook has: an exception is logged with the component's name.
    template <class F>
    void SafeCall(Component& c, const char* hook, F&& f);

private:
    struct PendingStart {
        Component* component;
        std::shared_ptr<detail::Life> life;  // a component destroyed while queued reads as gone
    };
    // One list per per-frame hook: buckets by order value, each an array in start order, so adding and
    // removing take constant time and a pass reads the array front to back.
    struct UpdateList {
        std::vector<std::unique_ptr<detail::UpdateBucket>> buckets;  // by order; a bucket stays once made
        int running = 0;  // passes under way: entries are only closed up when none is
    };
    struct PhaseFn {
        int id;
        int rank;
        std::function<void()> fn;
        bool removed = false;
    };

    void RunCreation(std::vector<Component*>& batch);
    void AwakeAndEnable(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void LinkUpdates(Component& c);
    void UnlinkUpdates(Component& c);
    void Unlink(detail::UpdateKind kind, Component& c);
    // Updates the entries of c after its enabled flag or its object's activity changed.
    void RefreshRuns(Component& c);
    template <detail::UpdateKind K>
    void RunUpdates();
    void CloseUp(detail::UpdateKind kind, detail::UpdateBucket& bucket);
    void RunTimers();
    void RunPhase(Phase p);
    void InsertPhase(Phase phase, PhaseFn entry);
    void FlushDestroyed();
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ReleaseObject(GameObject& go);
    void SendQuitNotices();
    // While a whole scene goes, released roots leave the root list in one sweep at the end instead of one
    // search each (meanwhile the list may hold released roots; roots() and Find skip them).
    class SweepingRoots {
    public:
        explicit SweepingRoots(World& w);
        ~SweepingRoots();

    private:
        World& world_;
        bool outer_;
    };
    void CancelTimersOfInactive();
    void LogHookException(Component& c, const char* hook, const char* what);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> loadBatch_;
    int loadDepth_ = 0;
    std::vector<PendingStart> pendingStarts_;
    std::vector<PendingStart> startBatch_;  // the starts being run; kept for its capacity
    UpdateList updateLists_[detail::kUpdateKinds];
    // Per-frame hooks each type was found not to have, one bit per list. Keyed by the type's info object: a
    // type with two of them (one per library) only learns its hooks twice.
    std::unordered_map<const std::type_info*, uint8_t> missingHooksByType_;
    std::vector<std::shared_ptr<detail::TimedCallState>> timers_;
    std::vector<std::shared_ptr<detail::Life>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    // By rank. Entries added to the phase that is running wait in addedPhases_ until its pass ends, so the
    // list being run never moves.
    std::vector<PhaseFn> phases_[static_cast<int>(Phase::Count)];
    std::vector<std::pair<Phase, PhaseFn>> addedPhases_;
    int runningPhase_ = -1;
    bool sweepingRoots_ = false;
    int nextPhaseId_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
    TimeState time_;
    bool quitting_ = false;
    bool quitDone_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    World* previous_ = nullptr;

    friend class GameObject;
    friend class Transform;
};

template <class F>
void World::SafeCall(Component& c, const char* hook, F&& f) {
    CallGuarded(std::forward<F>(f), [&](const char* what) { LogHookException(c, hook, what); });
}

// The original's free functions.
void Destroy(Object* o);
void DestroyImmediate(Object* o);
void DontDestroyOnLoad(GameObject& go);

}  // namespace engine
