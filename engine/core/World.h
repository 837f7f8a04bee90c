#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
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

    int AddPhase(Phase phase, std::function<void()> fn);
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
    TimedCall Schedule(Component& owner, double delay, double interval, std::function<void()> fn, bool unscaled);
    // Runs a hook with the boundary every hook has: an exception is logged with the component's name.
    template <class F>
    void SafeCall(Component& c, const char* hook, F&& f);

private:
    void RunCreation(std::vector<Component*>& batch);
    void AwakeAndEnable(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void RunUpdates(int which);
    void RunTimers();
    void RunPhase(Phase p);
    void FlushDestroyed();
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ReleaseObject(GameObject& go);
    void CancelTimersOfInactive();
    void LogHookException(Component& c, const char* hook, const char* what);
    void AssignHierarchyOrder(std::vector<Component*>& batch);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> loadBatch_;
    int loadDepth_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> updateList_;  // started, by (order, sequence); null when removed
    bool updateListDirty_ = false;
    std::vector<std::shared_ptr<detail::TimedCallState>> timers_;
    std::vector<std::shared_ptr<detail::Life>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    struct PhaseFn {
        int id;
        std::function<void()> fn;
    };
    // A deque, so a phase added while its list runs (a module's first use from a callback) never moves
    // the function being called.
    std::deque<PhaseFn> phases_[static_cast<int>(Phase::Count)];
    int nextPhaseId_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::type_index> serviceOrder_;
    TimeState time_;
    int64_t nextSequence_ = 1;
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
    try {
        f();
    } catch (const std::exception& e) {
        LogHookException(c, hook, e.what());
    } catch (...) {
        LogHookException(c, hook, "unknown exception");
    }
}

// The original's free functions.
void Destroy(Object* o);
void DestroyImmediate(Object* o);
void DontDestroyOnLoad(GameObject& go);

}  // namespace engine
