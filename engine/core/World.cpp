/*
 * Runs a world of game objects: it owns them, wakes and starts their components, and drives each
 * frame through Step. Hooks may create, destroy or deactivate objects, so lists are gathered
 * before hooks run, liveness is tested again where an earlier hook could have ended something, and
 * state flags are set before the hook they guard. Released objects and components move to
 * graveyards that are emptied when Step ends, which keeps raw pointers readable until then. Each
 * World puts back the previous current one when it ends, so nested worlds must end in reverse
 * order.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
World* g_current = nullptr;
// Function-local, so other files can register hooks during static initialization, whatever order
// the files are initialized in.
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
// Equal orders compare as neither first, which lets a stable sort keep the order in which the list
// was gathered.
bool ByOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return false;
}
// A list lent for the length of a call, one per nesting level (a hook may destroy or activate another object
// inside the call), kept between calls so the frame allocates nothing once the lists have grown.
template <class T>
class Scratch {
public:
    Scratch() : depth_(Depth()++) {
        auto& pool = Pool();
        if (pool.size() <= depth_) pool.push_back(std::make_unique<std::vector<T>>());
        list_ = pool[depth_].get();
    }
    ~Scratch() {
        list_->clear();
        --Depth();
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<T>>> pool;
        return pool;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    size_t depth_;
    std::vector<T>* list_;
};
// Sums of doubles can fall just short of the target: ten frames of 0.1 add up to
// 0.9999999999999999, which must still count as a delay of 1.
constexpr double kDueEpsilon = 1e-9;
// Rounds of a teardown whose destroy hooks keep making objects, before the rest is given up.
constexpr int kMaxTeardownRounds = 8;
}  // namespace

World::World() {
    previous_ = g_current;
    g_current = this;
    for (auto& hook : resetHooks())
        hook();
}

World::~World() {
    // Quit comes first so that destroy hooks can still reach the services, which then go in
    // reverse of serviceOrder_. The current pointer is restored last, so destructors run here
    // still see this world.
    Quit();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_.erase(*it);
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

bool World::Exists() {
    return g_current != nullptr;
}

void World::AddResetHook(std::function<void()> hook) {
    resetHooks().push_back(std::move(hook));
}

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
        // An inactive match isn't returned; the search goes on with the next root of the same
        // name.
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

void World::DontDestroyOnLoad(GameObject& go) {
    Transform* root = go.transform().root();
    // Marks the whole tree from its root, because UnloadScene looks at roots only.
    root->gameObject().VisitDepthFirst(true, [](const GameObject& g) {
        const_cast<GameObject&>(g).persistent_ = true;
        return true;
    });
}

void World::UnloadScene() {
    SweepingRoots sweep(*this);
    for (GameObject* go : roots())
        if (!go->persistent()) DestroyObjectNow(*go);
}

// While the flag is set, DestroyObjectNow leaves dead roots in roots_, and the outermost sweep
// removes them in one pass instead of searching the list for each. A nested sweep leaves the flag
// to the outer one.
World::SweepingRoots::SweepingRoots(World& w) : world_(w), outer_(!w.sweepingRoots_) {
    w.sweepingRoots_ = true;
}

World::SweepingRoots::~SweepingRoots() {
    if (!outer_) return;
    world_.sweepingRoots_ = false;
    // Released objects wait in the graveyard until the frame ends, so reading them here is safe.
    auto& roots = world_.roots_;
    roots.erase(
        std::remove_if(roots.begin(), roots.end(), [](Transform* t) { return !t->gameObject().alive(); }),
        roots.end());
}

// ---- creation ----

World::LoadScope::LoadScope(World& w) : world_(w), mark_(w.loadBatch_.size()) {
    ++world_.loadDepth_;
}

World::LoadScope::~LoadScope() {
    --world_.loadDepth_;
    // Each scope takes just the part added since it opened: with 5 components waiting and 3 added
    // in a nested scope, closing that one runs 3 and cuts the batch back to 5. The copy and the
    // cut come before the hooks, which may add to loadBatch_ again.
    std::vector<Component*> batch(world_.loadBatch_.begin() + static_cast<long>(mark_),
                                  world_.loadBatch_.end());
    world_.loadBatch_.resize(mark_);
    world_.RunCreation(batch);
}

void World::OnComponentAdded(Component& c) {
    if (loadDepth_ > 0) {
        loadBatch_.push_back(&c);
        return;
    }
    // On an inactive object nothing happens yet; OnActivated later finds the component not awoken
    // and creates it.
    if (c.gameObject().activeInHierarchy()) {
        AwakeAndEnable(c);
        if (c.alive()) QueueStart(c);
    }
}

void World::RunCreation(std::vector<Component*>& batch) {
    // The batch is in hierarchy order (loaders build depth-first), so a stable sort keeps it within an order.
    std::stable_sort(batch.begin(), batch.end(), ByOrder);
    // Taken before any hook runs, since an earlier Awake may destroy a later member of the batch.
    // Every Awake and OnEnable of the batch is over before its first Start is queued.
    Scratch<std::shared_ptr<detail::Life>> lives;
    for (Component* c : batch)
        lives->push_back(c->life());
    for (size_t i = 0; i < batch.size(); ++i)
        if ((*lives)[i]->ptr && batch[i]->gameObject().activeInHierarchy()) AwakeAndEnable(*batch[i]);
    for (size_t i = 0; i < batch.size(); ++i)
        if ((*lives)[i]->ptr && batch[i]->awoken_) QueueStart(*batch[i]);
}

// The flag is set before Awake so a nested activation can't run it twice. Awake may destroy,
// disable or deactivate the component, so all three are checked before OnEnable; a disabled
// component is awoken without OnEnable.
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
    pendingStarts_.push_back({&c, c.life()});
}

void World::RunPendingStarts() {
    // Starts queued by a Start hook run in a following round of the same call.
    while (!pendingStarts_.empty()) {
        startBatch_.swap(pendingStarts_);
        for (PendingStart& p : startBatch_) {
            if (!p.life->ptr) continue;
            Component& c = *p.component;
            // Cleared before the tests, so a component passed over for being disabled or inactive
            // can be queued again when it is enabled.
            c.startQueued_ = false;
            if (c.started_ || c.destroying_ || !c.isActiveAndEnabled()) continue;
            c.started_ = true;
            // Linked before Start, so a Start that disables its own component finds a link for
            // RefreshRuns to switch off.
            LinkUpdates(c);
            SafeCall(c, "Start", [&] { c.Start(); });
        }
        startBatch_.clear();
    }
}

// ---- update lists ----

void World::LinkUpdates(Component& c) {
    // Once the base hook has been seen to run for a type, its components are no longer linked for
    // that kind, which saves an empty call per component and frame.
    auto known = missingHooksByType_.find(&typeid(c));
    if (known != missingHooksByType_.end()) c.missingHooks_ |= known->second;
    bool runs = c.enabled_ && c.gameObject_->activeInHierarchy_;
    for (int k = 0; k < detail::kUpdateKinds; ++k) {
        if (c.missingHooks_ & (1u << k)) continue;
        auto& buckets = updateLists_[k].buckets;
        auto it = std::lower_bound(buckets.begin(), buckets.end(), c.executionOrder(),
                                   [](const auto& b, int order) { return b->order < order; });
        if (it == buckets.end() || (*it)->order != c.executionOrder()) {
            auto made = std::make_unique<detail::UpdateBucket>();
            made->order = c.executionOrder();
            // lower_bound gives the place that keeps buckets sorted: order 5 goes between 0 and
            // 10. Buckets are held by pointer, so the insertion doesn't disturb the bucket
            // pointers in existing links.
            it = buckets.insert(it, std::move(made));
        }
        detail::UpdateBucket& bucket = **it;
        Component::UpdateLink& link = c.updateLinks_[k];
        link.bucket = &bucket;
        link.slot = static_cast<uint32_t>(bucket.entries.size());
        bucket.entries.push_back({&c, runs});
    }
}

void World::Unlink(detail::UpdateKind kind, Component& c) {
    Component::UpdateLink& link = c.updateLinks_[kind];
    detail::UpdateBucket* bucket = link.bucket;
    if (!bucket) return;
    // Blanks the entry rather than erasing it, as erasing would shift the slots of later
    // components and upset a pass that is reading by index.
    bucket->entries[link.slot] = {};
    ++bucket->holes;
    link = {};
}

void World::UnlinkUpdates(Component& c) {
    for (int k = 0; k < detail::kUpdateKinds; ++k)
        Unlink(static_cast<detail::UpdateKind>(k), c);
}

// Copies the answer into the entries so that RunUpdates can skip a component without touching its
// memory. The copy has to be refreshed whenever the enabled or active state changes.
void World::RefreshRuns(Component& c) {
    bool runs = c.enabled_ && c.gameObject_ && c.gameObject_->activeInHierarchy_;
    for (auto& link : c.updateLinks_)
        if (link.bucket) link.bucket->entries[link.slot].runs = runs;
}

// Packs entries without changing their order and corrects the slot of each moved component: A,
// hole, B, C becomes A, B, C, with B going from slot 2 to 1 and C from 3 to 2. No pass of this
// kind may be running.
void World::CloseUp(detail::UpdateKind kind, detail::UpdateBucket& bucket) {
    auto& entries = bucket.entries;
    size_t kept = 0;
    while (kept < entries.size() && entries[kept].component)
        ++kept;
    for (size_t i = kept; i < entries.size(); ++i) {
        if (!entries[i].component) continue;
        entries[kept] = entries[i];
        entries[kept].component->updateLinks_[kind].slot = static_cast<uint32_t>(kept);
        ++kept;
    }
    entries.resize(kept);
    bucket.holes = 0;
}

// ---- activation ----

void World::OnActivated(GameObject& go) {
    // Gathered first because hooks may change the hierarchy. Components never awoken go through
    // RunCreation in execution order; those awoken before only get OnEnable, in hierarchy order.
    Scratch<Component*> toAwake, toEnable;
    go.VisitDepthFirst(false, [&](const GameObject& g) {
        for (auto& c : g.components_) {
            if (!c->alive() || c->destroying_) continue;
            if (!c->awoken_)
                toAwake->push_back(c.get());
            else
                toEnable->push_back(c.get());
        }
        return true;
    });
    RunCreation(*toAwake);
    for (Component* c : *toEnable) {
        if (!c->alive() || !c->isActiveAndEnabled() || c->enableNotified_) continue;
        c->enableNotified_ = true;
        SafeCall(*c, "OnEnable", [&] { c->OnEnable(); });
        if (c->alive()) QueueStart(*c);
    }
}

void World::OnDeactivated(GameObject& go) {
    Scratch<Component*> list;
    go.VisitDepthFirst(true, [&](const GameObject& g) {
        for (auto& c : g.components_)
            if (c->enableNotified_) list->push_back(c.get());
        return true;
    });
    // enableNotified_ pairs the hooks: only a component marked as enabled gets OnDisable, and
    // clearing the flag first keeps a nested call from repeating it.
    for (Component* c : *list) {
        if (!c->alive() || !c->enableNotified_) continue;
        c->enableNotified_ = false;
        SafeCall(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    // Deactivation ends timed calls for good; activating the object again doesn't bring them back.
    CancelTimersOfInactive();
}

void World::OnComponentEnabledChanged(Component& c) {
    RefreshRuns(c);
    // On an inactive object only the cached flag changes; OnActivated sends OnEnable later.
    // Disabling a component leaves its timed calls running, since they depend on the object being
    // active.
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
    // RunTimers skips the call until a later frame, so even a zero delay runs in the next frame at
    // the earliest, and time starts counting there.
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
    // Calls scheduled by a callback lie past n and wait for the next pass. Each state is copied as
    // a shared pointer because such a push may move the array.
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
            // The excess carries over, so the average rate holds: at 0.1 s with frames of 0.04 s
            // the first call comes at 0.12 and leaves 0.02, and the next follows two frames later.
            // There is one call per frame at most, so a backlog is worked off over the following
            // frames.
            s->accumulated -= s->delay;
            // kDueEpsilon can fire a call slightly early, which would leave a tiny negative rest.
            if (s->accumulated < 0) s->accumulated = 0;
            s->delay = s->interval;
        } else {
            // Set before the call, so pending() is already false inside a one-shot callback.
            s->done = true;
        }
        SafeCall(*owner, "timed call", [&] { s->fn(); });
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& s) { return s->done; }),
                  timers_.end());
}

// ---- frame ----

int World::AddPhase(Phase phase, int rank, std::function<void()> fn) {
    int id = nextPhaseId_++;
    PhaseFn entry{id, rank, std::move(fn)};
    // RunPhase holds references into the running list, which an insertion could invalidate, so
    // additions wait until that phase has finished.
    if (runningPhase_ == static_cast<int>(phase))
        addedPhases_.emplace_back(phase, std::move(entry));
    else
        InsertPhase(phase, std::move(entry));
    return id;
}

void World::InsertPhase(Phase phase, PhaseFn entry) {
    auto& list = phases_[static_cast<int>(phase)];
    // upper_bound puts an entry after those of equal rank, so they run in the order they were
    // added.
    auto pos = std::upper_bound(list.begin(), list.end(), entry.rank,
                                [](int rank, const PhaseFn& p) { return rank < p.rank; });
    list.insert(pos, std::move(entry));
}

void World::RemovePhase(int id) {
    // Only marked: the function may be the one running.
    for (auto& list : phases_)
        for (auto& p : list)
            if (p.id == id) p.removed = true;
    for (auto& [phase, p] : addedPhases_)
        if (p.id == id) p.removed = true;
}

void World::RunPhase(Phase phase) {
    auto& list = phases_[static_cast<int>(phase)];
    // Nothing can join an empty phase while it runs (additions from inside a phase go to the one running).
    if (list.empty()) return;
    runningPhase_ = static_cast<int>(phase);
    bool removed = false;
    for (PhaseFn& p : list) {
        if (p.removed) {
            removed = true;
            continue;
        }
        CallGuarded(p.fn, [](const char* what) { Log::Error(std::string("Engine phase threw: ") + what); });
    }
    runningPhase_ = -1;
    if (removed)
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& p) { return p.removed; }), list.end());
    if (addedPhases_.empty()) return;
    for (auto& [added, p] : addedPhases_)
        if (!p.removed) InsertPhase(added, std::move(p));
    addedPhases_.clear();
}

template <detail::UpdateKind K>
void World::RunUpdates() {
    static constexpr const char* kHookNames[] = {"FixedUpdate", "Update", "LateUpdate"};
    // Reading a few entries ahead brings their components in while the current one runs: the line of the
    // virtual table pointer and the one where a derived type's own members begin.
    constexpr size_t kAhead = 32;
    UpdateList& list = updateLists_[K];
    // Counts nested passes, as entries may only be closed up when no outer pass is still indexing
    // them.
    ++list.running;
    // Buckets are only made when components start, never during a pass. Entries are read by index: a start
    // during the pass may grow the array.
    for (auto& bucket : list.buckets) {
        auto& entries = bucket->entries;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i + kAhead < entries.size() && entries[i + kAhead].runs) {
                const auto* ahead = reinterpret_cast<const char*>(entries[i + kAhead].component);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + sizeof(Component));
            }
            if (!entries[i].runs) continue;
            Component* c = entries[i].component;
            SafeCall(*c, kHookNames[K], [c] {
                if constexpr (K == detail::kFixedUpdate)
                    c->FixedUpdate();
                else if constexpr (K == detail::kUpdate)
                    c->Update();
                else
                    c->LateUpdate();
            });
            // A component destroyed by its own hook is still readable, as it waits in a graveyard.
            // Others of its type that are linked already unlink after their own next call; later
            // ones skip linking.
            if (c->missingHooks_ & (1u << K)) {
                // The base hook ran: neither this component nor any other of its type needs the call.
                missingHooksByType_[&typeid(*c)] |= static_cast<uint8_t>(1u << K);
                Unlink(K, *c);
            }
        }
    }
    if (--list.running > 0) return;
    // Closing up waits until a quarter of the entries are holes, 25 of 100 for instance, so that
    // single removals don't cost a walk over the bucket.
    for (auto& bucket : list.buckets)
        if (bucket->holes > 0 && bucket->holes * 4 >= bucket->entries.size()) CloseUp(K, *bucket);
}

void World::Step(double realDelta) {
    if (quitDone_) return;
    if (realDelta < 0) realDelta = 0;
    ++time_.frame;
    time_.unscaledDelta = realDelta;
    time_.unscaledTime += realDelta;
    // The cut comes before the scale: a real gap of 0.5 s at scale 2 gives 0.667 s of game time.
    time_.delta = std::min(realDelta, Time::kMaximumDeltaTime) * time_.scale;
    time_.time += time_.delta;

    RunPhase(Phase::Input);

    time_.fixedAccumulator += time_.delta;
    int steps = 0;
    // A delta of 0.05 runs two fixed steps and leaves 0.01 for the next frame.
    while (time_.fixedAccumulator + kDueEpsilon >= Time::kFixedStep) {
        time_.fixedAccumulator -= Time::kFixedStep;
        time_.fixedTime += Time::kFixedStep;
        time_.inFixed = true;
        RunUpdates<detail::kFixedUpdate>();
        RunPhase(Phase::Physics);
        time_.inFixed = false;
        // Sixteen steps cover 0.32 s; what remains is dropped, so a slow frame doesn't load the
        // next ones with a growing backlog. fixedTime then falls behind time.
        if (++steps >= 16) {
            time_.fixedAccumulator = 0;
            break;
        }
    }

    // Starts run before Update, so a started component gets its first Update in the same frame,
    // but its first FixedUpdate in a later one.
    RunPendingStarts();
    RunUpdates<detail::kUpdate>();
    RunTimers();
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    RunUpdates<detail::kLateUpdate>();
    // Destroy only queues, so an object destroyed in Update still gets its LateUpdate before it
    // goes here.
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
    for (Component* c : list)
        lives.push_back(c->life());
    for (size_t i = 0; i < list.size(); ++i)
        if (lives[i]->ptr)
            SafeCall(*list[i], "OnApplicationPause", [&] { list[i]->OnApplicationPause(paused); });
    onPause.Invoke(paused);
}

void World::SendQuitNotices() {
    // Components made by a quit hook get theirs in a following round, still before any destroy hook.
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        std::vector<Component*> list;
        for (auto& go : objects_) {
            if (!go->alive()) continue;
            for (auto& c : go->components_)
                if (c->alive() && c->awoken_ && !c->quitNotified_) list.push_back(c.get());
        }
        if (list.empty()) return;
        std::stable_sort(list.begin(), list.end(), ByOrder);
        std::vector<std::shared_ptr<detail::Life>> lives;
        lives.reserve(list.size());
        for (Component* c : list) {
            c->quitNotified_ = true;
            lives.push_back(c->life());
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (lives[i]->ptr) SafeCall(*list[i], "OnApplicationQuit", [&] { list[i]->OnApplicationQuit(); });
    }
    Log::Error("Quit: quit hooks keep making components; the newest get no quit hook");
}

// Quit notices and onQuit come before the teardown begins. The two flags make a second call, also
// one from inside a hook, return at once; quitDone_ also stops Step.
void World::Quit() {
    if (quitDone_ || quitting_) return;
    quitting_ = true;
    SendQuitNotices();
    onQuit.Invoke();
    // Objects made by destroy hooks (without a quit hook: the notices are over) are torn down as well.
    for (int round = 0; round < kMaxTeardownRounds && !roots_.empty(); ++round) {
        SweepingRoots sweep(*this);
        for (GameObject* go : roots())
            DestroyObjectNow(*go);
    }
    if (!roots_.empty())
        Log::Error("Quit: destroy hooks keep making objects; " + std::to_string(roots_.size()) +
                   " are left without their destroy hooks");
    destroyQueue_.clear();
    timers_.clear();
    quitDone_ = true;
}

// ---- destruction ----

void World::Destroy(Object* o) {
    if (!IsAlive(o)) return;
    // The queue holds the life token, not the object, so one that is queued twice or destroyed in
    // the meantime is skipped by FlushDestroyed.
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
    // Destroy hooks may queue more objects, so this repeats until none are left, within the same
    // frame.
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<detail::Life>> queue;
        queue.swap(destroyQueue_);
        for (auto& life : queue)
            if (life->ptr) DestroyImmediate(life->ptr);
        // The queue keeps its room for the next frame unless the hooks queued more.
        queue.clear();
        if (destroyQueue_.empty()) destroyQueue_.swap(queue);
    }
}

// Works in stages: mark the whole subtree, run each OnDisable, then each OnDestroy, repeat for
// what the hooks added, then detach and release. Nothing in the subtree is released before these
// hooks are over, so they can still reach its other objects.
void World::DestroyObjectNow(GameObject& root) {
    if (!root.alive() || root.destroying_) return;
    // Whatever is under the object when its hooks are over dies with it, so an object made (or moved) under
    // it by one of its hooks never outlives its parent; it gets its own hooks in a following round.
    Scratch<GameObject*> scratch;
    std::vector<GameObject*>& dying = *scratch;
    auto isTop = [](const GameObject& g) {
        const Transform* parent = g.transform().parent();
        return !parent || !parent->gameObject().destroying_;
    };
    auto visit = [&](const GameObject& top) {
        top.VisitDepthFirst(true, [&](const GameObject& g) {
            if (!g.destroying_) {
                const_cast<GameObject&>(g).destroying_ = true;
                dying.push_back(const_cast<GameObject*>(&g));
            }
            return true;
        });
    };
    // Also below the objects a hook moved out of the subtree: they die all the same.
    auto collect = [&] {
        size_t known = dying.size();
        for (size_t i = 0; i < known; ++i)
            if (isTop(*dying[i])) visit(*dying[i]);
    };
    visit(root);
    // Rounds until one runs no hook and finds nothing new: a hook may also add a component to an object
    // whose hooks ran already.
    for (int round = 0;; ++round) {
        if (round == kMaxTeardownRounds) {
            Log::Error(
                "Destroy of '" + root.name() +
                "': destroy hooks keep making objects under it; the newest are released without hooks");
            break;
        }
        bool ran = false;
        size_t known = dying.size();
        for (size_t i = 0; i < known; ++i)
            for (size_t j = 0; j < dying[i]->components_.size(); ++j) {
                Component* c = dying[i]->components_[j].get();
                if (c->enableNotified_ && c->alive()) {
                    c->enableNotified_ = false;
                    ran = true;
                    SafeCall(*c, "OnDisable", [&] { c->OnDisable(); });
                }
            }
        for (size_t i = 0; i < known; ++i)
            for (size_t j = 0; j < dying[i]->components_.size(); ++j) {
                Component* c = dying[i]->components_[j].get();
                // Components never awoken get no OnDestroy. The Transform is passed over here and
                // marked only in ReleaseObject.
                if (c->awoken_ && !c->destroying_ && c->alive() && c != &dying[i]->transform()) {
                    c->destroying_ = true;
                    ran = true;
                    // Added by an earlier destroy hook of this pass: disabled first all the same.
                    if (c->enableNotified_) {
                        c->enableNotified_ = false;
                        SafeCall(*c, "OnDisable", [&] { c->OnDisable(); });
                    }
                    if (c->alive()) SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
                }
            }
        collect();
        if (!ran && dying.size() == known) break;
    }
    // A hook may have moved an object of the teardown elsewhere (to the root, under a live object): each one
    // whose parent lives on leaves its parent's list; the others go with their parents.
    for (GameObject* g : dying)
        if (isTop(*g) && !(sweepingRoots_ && !g->transform().parent())) g->transform().Detach();
    for (GameObject* g : dying)
        ReleaseObject(*g);
}

void World::ReleaseObject(GameObject& go) {
    for (auto& c : go.components_) {
        c->destroying_ = true;
        UnlinkUpdates(*c);
        c->MarkDestroyed();
    }
    go.MarkDestroyed();
    size_t slot = go.slot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap: releasing slot 1 of 4 moves the one in slot 3 to slot 1. If
    // the released object is itself the last, there is nothing to move. objects_ therefore doesn't
    // keep creation order.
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
        Log::Error("Destroying the Transform of '" + go.name() +
                   "' is not allowed; destroy the object instead");
        return;
    }
    c.destroying_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    UnlinkUpdates(c);
    c.MarkDestroyed();
    // Looked up after the hooks, which may have changed components_. The component goes to the
    // graveyard because its own method may still be on the stack.
    auto it =
        std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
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
    // A pointer that isn't alive is dropped before Current(), which aborts when there is no world.
    if (IsAlive(o)) World::Current().Destroy(o);
}
void DestroyImmediate(Object* o) {
    if (IsAlive(o)) World::Current().DestroyImmediate(o);
}
void DontDestroyOnLoad(GameObject& go) {
    go.world().DontDestroyOnLoad(go);
}

}  // namespace engine
