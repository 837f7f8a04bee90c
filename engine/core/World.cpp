#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
World* g_current = nullptr;
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
bool ByOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return false;
}
constexpr double kDueEpsilon = 1e-9;
}  // namespace

World::World() {
    previous_ = g_current;
    g_current = this;
    for (auto& hook : resetHooks()) hook();
}

World::~World() {
    Quit();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    graveyard_.clear();
    componentGraveyard_.clear();
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) {
        Log::Error("No world exists: create an engine::World first");
        std::abort();
    }
    return *g_current;
}

bool World::Exists() { return g_current != nullptr; }

void World::AddResetHook(std::function<void()> hook) { resetHooks().push_back(std::move(hook)); }

GameObject* World::NewObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(go));
    roots_.push_back(&raw->transform());
    return raw;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_)
        if (t->gameObject().alive()) out.push_back(&t->gameObject());
    return out;
}

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* t : roots_) {
        GameObject& go = t->gameObject();
        if (go.name() != first || !go.alive()) continue;
        Transform* found = slash == std::string_view::npos ? t : t->Find(path.substr(slash + 1));
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

void World::DontDestroyOnLoad(GameObject& go) {
    Transform* root = go.transform().root();
    root->gameObject().VisitDepthFirst(true, [](const GameObject& g) {
        const_cast<GameObject&>(g).persistent_ = true;
        return true;
    });
}

void World::UnloadScene() {
    for (GameObject* go : roots())
        if (!go->persistent()) DestroyObjectNow(*go);
}

// ---- creation ----

World::LoadScope::LoadScope(World& w) : world_(w), mark_(w.loadBatch_.size()) { ++world_.loadDepth_; }

World::LoadScope::~LoadScope() {
    --world_.loadDepth_;
    std::vector<Component*> batch(world_.loadBatch_.begin() + static_cast<long>(mark_), world_.loadBatch_.end());
    world_.loadBatch_.resize(mark_);
    world_.RunCreation(batch);
}

void World::OnComponentAdded(Component& c) {
    c.sequence_ = nextSequence_++;
    if (loadDepth_ > 0) {
        loadBatch_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) {
        AwakeAndEnable(c);
        if (c.alive()) QueueStart(c);
    }
}

void World::RunCreation(std::vector<Component*>& batch) {
    // The batch is in hierarchy order (loaders build depth-first), so a stable sort keeps it within an order.
    std::stable_sort(batch.begin(), batch.end(), ByOrder);
    std::vector<std::shared_ptr<detail::Life>> lives;
    lives.reserve(batch.size());
    for (Component* c : batch) lives.push_back(c->life());
    for (size_t i = 0; i < batch.size(); ++i)
        if (lives[i]->ptr && batch[i]->gameObject().activeInHierarchy()) AwakeAndEnable(*batch[i]);
    for (size_t i = 0; i < batch.size(); ++i)
        if (lives[i]->ptr && batch[i]->awoken_) QueueStart(*batch[i]);
}

void World::AwakeAndEnable(Component& c) {
    if (c.awoken_ || c.destroying_) return;
    c.awoken_ = true;
    auto life = c.life();
    SafeCall(c, "Awake", [&] { c.Awake(); });
    if (!life->ptr || c.destroying_) return;
    if (c.enabled_ && !c.enableNotified_ && c.gameObject().activeInHierarchy()) {
        c.enableNotified_ = true;
        SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_ || c.destroying_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void World::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::vector<std::shared_ptr<detail::Life>> lives;
        lives.reserve(batch.size());
        for (Component* c : batch) lives.push_back(c->life());
        for (size_t i = 0; i < batch.size(); ++i) {
            if (!lives[i]->ptr) continue;
            Component& c = *batch[i];
            c.startQueued_ = false;
            if (c.started_ || c.destroying_ || !c.isActiveAndEnabled()) continue;
            c.started_ = true;
            // Sorted insertion keeps updates by execution order, then creation.
            auto pos = std::upper_bound(updateList_.begin(), updateList_.end(), &c,
                                        [](const Component* a, const Component* b) {
                                            if (!b) return true;
                                            if (a->executionOrder() != b->executionOrder())
                                                return a->executionOrder() < b->executionOrder();
                                            return a->sequence_ < b->sequence_;
                                        });
            updateList_.insert(pos, &c);
            SafeCall(c, "Start", [&] { c.Start(); });
        }
    }
}

// ---- activation ----

void World::OnActivated(GameObject& go) {
    std::vector<Component*> toAwake, toEnable;
    go.VisitDepthFirst(false, [&](const GameObject& g) {
        for (auto& c : g.components_) {
            if (!c->alive() || c->destroying_) continue;
            if (!c->awoken_)
                toAwake.push_back(c.get());
            else
                toEnable.push_back(c.get());
        }
        return true;
    });
    RunCreation(toAwake);
    for (Component* c : toEnable) {
        if (!c->alive() || !c->isActiveAndEnabled() || c->enableNotified_) continue;
        c->enableNotified_ = true;
        SafeCall(*c, "OnEnable", [&] { c->OnEnable(); });
        if (c->alive()) QueueStart(*c);
    }
}

void World::OnDeactivated(GameObject& go) {
    std::vector<Component*> list;
    go.VisitDepthFirst(true, [&](const GameObject& g) {
        for (auto& c : g.components_)
            if (c->enableNotified_) list.push_back(c.get());
        return true;
    });
    for (Component* c : list) {
        if (!c->alive() || !c->enableNotified_) continue;
        c->enableNotified_ = false;
        SafeCall(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    CancelTimersOfInactive();
}

void World::OnComponentEnabledChanged(Component& c) {
    if (!c.gameObject().activeInHierarchy() || c.destroying_) return;
    if (c.enabled_) {
        if (!c.awoken_) {
            AwakeAndEnable(c);
        } else if (!c.enableNotified_) {
            c.enableNotified_ = true;
            SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
        }
        if (c.alive()) QueueStart(c);
    } else if (c.enableNotified_) {
        c.enableNotified_ = false;
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// ---- timed calls ----

TimedCall World::Schedule(Component& owner, double delay, double interval, std::function<void()> fn,
                          bool unscaled) {
    auto s = std::make_shared<detail::TimedCallState>();
    s->fn = std::move(fn);
    s->owner = owner.life();
    s->delay = delay < 0 ? 0 : delay;
    s->interval = interval;
    s->startFrame = time_.frame;
    s->unscaled = unscaled;
    if (!owner.gameObject().activeInHierarchy() || !owner.alive()) s->done = true;
    if (!s->done) timers_.push_back(s);
    return TimedCall(s);
}

void World::CancelTimersOfInactive() {
    for (auto& s : timers_) {
        if (s->done) continue;
        auto* owner = static_cast<Component*>(s->owner->ptr);
        if (!owner || !owner->gameObject().activeInHierarchy()) s->done = true;
    }
}

void World::RunTimers() {
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = timers_[i];
        if (s->done) continue;
        auto* owner = static_cast<Component*>(s->owner->ptr);
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            s->done = true;
            continue;
        }
        if (time_.frame <= s->startFrame) continue;
        s->accumulated += s->unscaled ? time_.unscaledDelta : time_.delta;
        if (s->accumulated + kDueEpsilon < s->delay) continue;
        if (s->interval >= 0) {
            s->accumulated -= s->delay;
            if (s->accumulated < 0) s->accumulated = 0;
            s->delay = s->interval;
        } else {
            s->done = true;
        }
        SafeCall(*owner, "timed call", [&] { s->fn(); });
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& s) { return s->done; }), timers_.end());
}

// ---- frame ----

int World::AddPhase(Phase phase, std::function<void()> fn) {
    int id = nextPhaseId_++;
    phases_[static_cast<int>(phase)].push_back({id, std::move(fn)});
    return id;
}

void World::RemovePhase(int id) {
    for (auto& list : phases_)
        for (auto& p : list)
            if (p.id == id) p.fn = nullptr;
}

void World::RunPhase(Phase phase) {
    auto& list = phases_[static_cast<int>(phase)];
    size_t n = list.size();
    bool removed = false;
    for (size_t i = 0; i < n; ++i) {
        if (!list[i].fn) {
            removed = true;
            continue;
        }
        try {
            list[i].fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Engine phase threw: ") + e.what());
        }
    }
    if (removed) list.erase(std::remove_if(list.begin(), list.end(), [](auto& p) { return !p.fn; }), list.end());
}

void World::RunUpdates(int which) {
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (!c || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
        switch (which) {
            case 0: SafeCall(*c, "FixedUpdate", [&] { c->FixedUpdate(); }); break;
            case 1: SafeCall(*c, "Update", [&] { c->Update(); }); break;
            default: SafeCall(*c, "LateUpdate", [&] { c->LateUpdate(); }); break;
        }
    }
    if (updateListDirty_) {
        updateList_.erase(std::remove(updateList_.begin(), updateList_.end(), nullptr), updateList_.end());
        updateListDirty_ = false;
    }
}

void World::Step(double realDelta) {
    if (quitDone_) return;
    if (realDelta < 0) realDelta = 0;
    ++time_.frame;
    time_.unscaledDelta = realDelta;
    time_.unscaledTime += realDelta;
    time_.delta = std::min(realDelta, Time::kMaximumDeltaTime) * time_.scale;
    time_.time += time_.delta;

    RunPhase(Phase::Input);

    time_.fixedAccumulator += time_.delta;
    int steps = 0;
    while (time_.fixedAccumulator + kDueEpsilon >= Time::kFixedStep) {
        time_.fixedAccumulator -= Time::kFixedStep;
        time_.fixedTime += Time::kFixedStep;
        time_.inFixed = true;
        RunUpdates(0);
        RunPhase(Phase::Physics);
        time_.inFixed = false;
        if (++steps >= 16) {
            time_.fixedAccumulator = 0;
            break;
        }
    }

    RunPendingStarts();
    RunUpdates(1);
    RunTimers();
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    RunUpdates(2);
    FlushDestroyed();
    RunPhase(Phase::EndOfFrame);
    RunPhase(Phase::Draw);
    graveyard_.clear();
    componentGraveyard_.clear();
}

void World::SetPaused(bool paused) {
    paused_ = paused;
    std::vector<Component*> list;
    for (auto& go : objects_) {
        if (!go->alive() || !go->activeInHierarchy()) continue;
        for (auto& c : go->components_)
            if (c->alive() && c->awoken_) list.push_back(c.get());
    }
    std::stable_sort(list.begin(), list.end(), ByOrder);
    std::vector<std::shared_ptr<detail::Life>> lives;
    for (Component* c : list) lives.push_back(c->life());
    for (size_t i = 0; i < list.size(); ++i)
        if (lives[i]->ptr) SafeCall(*list[i], "OnApplicationPause", [&] { list[i]->OnApplicationPause(paused); });
    onPause.Invoke(paused);
}

void World::Quit() {
    if (quitDone_ || quitting_) return;
    quitting_ = true;
    std::vector<Component*> list;
    for (auto& go : objects_) {
        if (!go->alive()) continue;
        for (auto& c : go->components_)
            if (c->alive() && c->awoken_) list.push_back(c.get());
    }
    std::stable_sort(list.begin(), list.end(), ByOrder);
    std::vector<std::shared_ptr<detail::Life>> lives;
    for (Component* c : list) lives.push_back(c->life());
    for (size_t i = 0; i < list.size(); ++i)
        if (lives[i]->ptr) SafeCall(*list[i], "OnApplicationQuit", [&] { list[i]->OnApplicationQuit(); });
    onQuit.Invoke();
    for (GameObject* go : roots()) DestroyObjectNow(*go);
    destroyQueue_.clear();
    timers_.clear();
    quitDone_ = true;
}

// ---- destruction ----

void World::Destroy(Object* o) {
    if (!IsAlive(o)) return;
    destroyQueue_.push_back(o->life());
}

void World::DestroyImmediate(Object* o) {
    if (!IsAlive(o)) return;
    if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(*c);
}

void World::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<detail::Life>> queue;
        queue.swap(destroyQueue_);
        for (auto& life : queue)
            if (life->ptr) DestroyImmediate(life->ptr);
    }
}

void World::DestroyObjectNow(GameObject& root) {
    if (!root.alive() || root.destroying_) return;
    std::vector<GameObject*> subtree;
    root.VisitDepthFirst(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (GameObject* g : subtree) g->destroying_ = true;
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enableNotified_ && c->alive()) {
                c->enableNotified_ = false;
                SafeCall(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_ && !c->destroying_ && c->alive() && c != &g->transform()) {
                c->destroying_ = true;
                SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    root.transform().Detach();
    for (GameObject* g : subtree) ReleaseObject(*g);
}

void World::ReleaseObject(GameObject& go) {
    for (auto& c : go.components_) {
        c->destroying_ = true;
        if (c->started_) {
            auto it = std::find(updateList_.begin(), updateList_.end(), c.get());
            if (it != updateList_.end()) {
                *it = nullptr;
                updateListDirty_ = true;
            }
        }
        c->MarkDestroyed();
    }
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [&](Component* c) { return &c->gameObject() == &go; }),
                         pendingStarts_.end());
    go.MarkDestroyed();
    size_t slot = go.slot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    if (slot != objects_.size() - 1) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
}

void World::DestroyComponentNow(Component& c) {
    if (!c.alive() || c.destroying_) return;
    GameObject& go = c.gameObject();
    if (&c == &go.transform()) {
        Log::Error("Destroying the Transform of '" + go.name() + "' is not allowed; destroy the object instead");
        return;
    }
    c.destroying_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (c.started_) {
        auto it = std::find(updateList_.begin(), updateList_.end(), &c);
        if (it != updateList_.end()) {
            *it = nullptr;
            updateListDirty_ = true;
        }
    }
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), &c), pendingStarts_.end());
    c.MarkDestroyed();
    auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        componentGraveyard_.push_back(std::move(*it));
        go.components_.erase(it);
    }
}

void World::LogHookException(Component& c, const char* hook, const char* what) {
    std::string objectName = c.gameObject_ ? c.gameObject_->name() : std::string("?");
    Log::Error("Exception in " + c.typeName() + "." + hook + " on '" + objectName + "': " + what);
}

void Destroy(Object* o) {
    if (IsAlive(o)) World::Current().Destroy(o);
}
void DestroyImmediate(Object* o) {
    if (IsAlive(o)) World::Current().DestroyImmediate(o);
}
void DontDestroyOnLoad(GameObject& go) { go.world().DontDestroyOnLoad(go); }

}  // namespace engine
