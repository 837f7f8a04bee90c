/*
 * Pins down when the engine calls component hooks, and in which order, as objects are created,
 * activated, moved, destroyed and shut down with the world. Probe components append "name.Hook" to
 * the global g_calls; a test builds a small scene with Make, drives it with Step, Destroy or Quit,
 * and compares the list, often through Filter. Callbacks stored in a Probe let a test change the
 * scene from inside a hook. The list is emptied at the start of each test and again where only
 * later calls matter. Other tests look at component queries, activity flags and phase order.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace {

std::vector<std::string> g_calls;
std::string g_nextTag;  // the tag a Probe starts with, so hooks run inside AddComponent are named too

// Records every hook as "name.Hook".
class Probe : public engine::Component {
public:
    // Read while the component is constructed, before AddComponent can run Awake or OnEnable, so
    // those entries already carry the right name.
    std::string tag = g_nextTag;
    // Optional actions for a test, run inside the hook of that name and after its log entry; an
    // empty one is skipped. Since the entry comes first, whatever the action causes is listed
    // behind it, and a probe that destroys itself is still listed.
    std::function<void()> onAwake, onStart, onUpdate, onDestroy;
    void Awake() override {
        g_calls.push_back(tag + ".Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void Start() override {
        g_calls.push_back(tag + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        g_calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnApplicationQuit() override { g_calls.push_back(tag + ".Quit"); }
    void OnDestroy() override {
        g_calls.push_back(tag + ".OnDestroy");
        if (onDestroy) onDestroy();
    }
};
// These three add no behaviour, only an order value of their own. Probe is not registered here
// and, as the load test shows, runs after -20 and before 5.
class EarlyProbe : public Probe {};
class LateProbe : public Probe {};
class LastProbe : public Probe {};
ENGINE_REGISTER_COMPONENT(EarlyProbe, -20);
ENGINE_REGISTER_COMPONENT(LateProbe, 5);
ENGINE_REGISTER_COMPONENT(LastProbe, 10);

// Counts before it throws, so the count shows whether the hook is called again in the next frame.
class Thrower : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class Lifecycle : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Only the log is reset. g_nextTag keeps the last name used, so a test that adds a Probe
        // without Make has to set the tag itself if it compares names.
        g_calls.clear();
    }
    // Creates an object with one component of type T on it. Name and activity are settled before
    // AddComponent, because on an active object Awake and OnEnable may run inside that call; on an
    // inactive one no hook runs yet.
    template <class T>
    T* Make(const std::string& name, engine::Transform* parent = nullptr, bool active = true) {
        auto* go = engine::GameObject::Create(name, parent);
        if (!active) go->SetActive(false);
        g_nextTag = name;
        auto* p = go->AddComponent<T>();
        p->tag = name;
        return p;
    }
    // Keeps the order and matches anywhere in the entry: "Awake" picks one hook across all probes,
    // "a.OnDestroy" one hook of one probe, and "late." everything from one probe.
    static std::vector<std::string> Filter(const std::string& hook) {
        std::vector<std::string> out;
        for (auto& c : g_calls)
            if (c.find(hook) != std::string::npos) out.push_back(c);
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, LoadRunsCreationByOrderThenHierarchyAndAllBeforeAnyStart) {
    {
        // While the scope is open the hooks are held back; they run when the block closes.
        engine::World::LoadScope load(world());
        auto* root = Make<Probe>("a");
        Make<LateProbe>("b", &root->transform());
        Make<EarlyProbe>("c", &root->transform());
        Make<Probe>("d");
    }
    // The order value decides first: c at -20, then the plain probes a and d in hierarchy order,
    // then b at 5.
    EXPECT_EQ(Filter("Awake"), (V{"c.Awake", "a.Awake", "d.Awake", "b.Awake"}));
    EXPECT_TRUE(Filter("Start").empty());
    Step();
    EXPECT_EQ(Filter("Start"), (V{"c.Start", "a.Start", "d.Start", "b.Start"}));
    EXPECT_EQ(Filter("Update"), (V{"c.Update", "a.Update", "d.Update", "b.Update"}));
}

TEST_F(Lifecycle, InactiveAtLoadAwakesAtFirstActivation) {
    Probe* p;
    {
        engine::World::LoadScope load(world());
        p = Make<Probe>("x", nullptr, false);
    }
    Step(3);
    EXPECT_TRUE(g_calls.empty());
    p->gameObject().SetActive(true);
    // Both hooks run inside SetActive, without waiting for a frame.
    EXPECT_EQ(g_calls, (V{"x.Awake", "x.OnEnable"}));
    Step();
    EXPECT_EQ(Filter("Start"), V{"x.Start"});
    p->gameObject().SetActive(false);
    p->gameObject().SetActive(true);
    EXPECT_EQ(Filter("Awake").size(), 1u);
    EXPECT_EQ(Filter("OnEnable").size(), 2u);
}

// The child's own flag is on; the parent alone holds its hooks back until it is activated.
TEST_F(Lifecycle, ChildOfInactiveParentWaitsForParent) {
    auto* parent = engine::GameObject::Create("parent");
    parent->SetActive(false);
    Make<Probe>("child", &parent->transform());
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (V{"child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, ComponentsCreatedDuringStartStartAfterQueuedOnesBeforeFirstUpdate) {
    Probe* a = Make<Probe>("a");
    Make<Probe>("b");
    // The new probe is made while the starts are being worked through. It gets its turn after b,
    // and so takes part in the first update pass.
    a->onStart = [&] { Make<Probe>("late"); };
    Step();
    EXPECT_EQ(Filter("Start"), (V{"a.Start", "b.Start", "late.Start"}));
    EXPECT_EQ(Filter("Update"), (V{"a.Update", "b.Update", "late.Update"}));
}

TEST_F(Lifecycle, QuitHooksAllRunBeforeAnyDestroyHook) {
    Make<Probe>("a");
    Make<LateProbe>("b");
    Step();
    g_calls.clear();
    world().Quit();
    ASSERT_EQ(Filter("Quit").size(), 2u);
    auto firstDestroy = std::find_if(g_calls.begin(), g_calls.end(),
                                     [](auto& s) { return s.find("OnDestroy") != std::string::npos; });
    auto lastQuit = std::find_if(g_calls.rbegin(), g_calls.rend(),
                                 [](auto& s) { return s.find("Quit") != std::string::npos; });
    // base() of a reverse iterator points one past its element, so 1 is taken off: with the quit
    // entries at 0 and 1, base() is at 2 and the index compared is 1.
    EXPECT_LT(std::distance(g_calls.begin(), lastQuit.base()) - 1,
              std::distance(g_calls.begin(), firstDestroy));
    EXPECT_EQ(Filter("OnDestroy").size(), 2u);
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndImmediateRunsHooksAtOnce) {
    Probe* a = Make<Probe>("a");
    Probe* b = Make<Probe>("b");
    Make<Probe>("bchild", &b->transform());
    engine::Ref<Probe> ra = a, rb = b;
    Step();
    a->onUpdate = [&] { engine::Destroy(&a->gameObject()); };
    g_calls.clear();
    Step();
    EXPECT_FALSE(ra) << "destroyed at the end of the frame";
    EXPECT_EQ(Filter("a.OnDestroy").size(), 1u);

    g_calls.clear();
    engine::DestroyImmediate(&b->gameObject());
    EXPECT_FALSE(rb);
    // The whole subtree goes within the call, the parent's hook ahead of the child's.
    EXPECT_EQ(Filter("OnDestroy"), (V{"b.OnDestroy", "bchild.OnDestroy"}));
    Step();
    EXPECT_TRUE(Filter("Update").empty());
}

TEST_F(Lifecycle, ImmediateDestructionInsideAHookIsSafe) {
    Probe* a = Make<Probe>("a");
    Probe* b = Make<Probe>("b");
    Probe* c = Make<Probe>("c");
    Step();
    // Destroys a probe that has not had its turn yet, then the one whose update is running.
    a->onUpdate = [&] {
        engine::DestroyImmediate(&b->gameObject());
        engine::DestroyImmediate(&a->gameObject());
    };
    g_calls.clear();
    Step();
    EXPECT_EQ(Filter("Update"), (V{"a.Update", "c.Update"}));
    g_calls.clear();
    Step();
    EXPECT_EQ(Filter("Update"), V{c->tag + ".Update"});
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedWithComponentNameAndFrameGoesOn) {
    auto* go = engine::GameObject::Create("bad");
    auto* t = go->AddComponent<Thrower>();
    Probe* p = Make<Probe>("after");
    // The second frame shows that throwing does not take the component out of the updates, nor
    // stop the probe after it.
    Step(2);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(Filter("after.Update").size(), 2u);
    EXPECT_TRUE(log().Contains("Exception in Thrower.Update on 'bad': boom")) << log().Dump();
    (void)p;
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    auto* go = engine::GameObject::Create("g");
    // Inactive while the component is set up, so that no hook runs before the tag and the disabled
    // state are in place.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->tag = "p";
    p->SetEnabled(false);
    go->SetActive(true);
    // Activation wakes a disabled component, but OnEnable and Start wait until it is enabled.
    EXPECT_EQ(g_calls, V{"p.Awake"});
    Step();
    EXPECT_TRUE(Filter("Start").empty());
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(Filter("Start"), V{"p.Start"});
    EXPECT_EQ(Filter("Update"), V{"p.Update"});
}

TEST_F(Lifecycle, RefReadsEmptyAfterDestructionAndPersistentObjectsSurviveUnload) {
    auto* keep = engine::GameObject::Create("keep");
    engine::DontDestroyOnLoad(*keep);
    auto* gone = engine::GameObject::Create("gone");
    engine::Ref<engine::GameObject> rk = keep, rg = gone;
    engine::Ref<engine::Transform> rt = &gone->transform();
    world().UnloadScene();
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rt);
    EXPECT_EQ(world().Find("keep"), keep);
}

TEST_F(Lifecycle, ComponentQueries) {
    auto* root = engine::GameObject::Create("root");
    auto* a = engine::GameObject::Create("a", &root->transform());
    auto* b = engine::GameObject::Create("b", &root->transform());
    auto* pa = a->AddComponent<Probe>();
    auto* pb = b->AddComponent<Probe>();
    // a comes first among the children, so the plain query skips it and finds pb, while passing
    // true brings pa back.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pa);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    // The search begins at the object itself, or this would give the root's transform.
    EXPECT_EQ(b->GetComponentInParent<engine::Transform>(), &b->transform());
    EXPECT_EQ(world().Find("root/b"), b);
    EXPECT_EQ(world().Find("root/a"), nullptr) << "inactive objects are not found";
}

// Each query answers the same whatever was asked before it: the table runs forward, then backward.
TEST_F(Lifecycle, ComponentQueriesAnswerTheSameWhateverWasAskedBefore) {
    struct Base : engine::Component {};
    struct Derived : Base {};
    struct Other : engine::Component {};
    struct Marker {
        virtual ~Marker() = default;
    };
    // Marker is the second base, so its address inside the component differs from the component's
    // own; the interface row casts to Marker before comparing raw addresses.
    struct Marked : engine::Component, Marker {};
    auto* go = engine::GameObject::Create("g");
    // Destroyed before the first query. It was the first Derived on the object, so an answer still
    // naming it would stand out.
    auto* gone = go->AddComponent<Derived>();
    auto* d = go->AddComponent<Derived>();
    auto* o = go->AddComponent<Other>();
    auto* m = go->AddComponent<Marked>();
    auto* d2 = go->AddComponent<Derived>();
    engine::DestroyImmediate(gone);
    struct Case {
        const char* what;
        // Every answer becomes a list of plain addresses, so single results and lists fit one
        // table; a miss is a list with one null.
        std::function<std::vector<const void*>()> ask;
        std::vector<const void*> expected;
    };
    auto one = [](const void* p) { return std::vector<const void*>{p}; };
    auto all = [](auto list) { return std::vector<const void*>(list.begin(), list.end()); };
    const std::vector<Case> cases{
        {"exact type", [&] { return one(go->GetComponent<Other>()); }, one(o)},
        {"base type", [&] { return one(go->GetComponent<Base>()); }, one(d)},
        {"derived type", [&] { return one(go->GetComponent<Derived>()); }, one(d)},
        {"every base", [&] { return all(go->GetComponents<Base>()); }, {d, d2}},
        {"interface", [&] { return one(go->GetComponent<Marker>()); }, one(static_cast<Marker*>(m))},
        {"transform", [&] { return one(go->GetComponent<engine::Transform>()); }, one(&go->transform())},
        {"any component", [&] { return one(go->GetComponent<engine::Component>()); }, one(&go->transform())},
        {"every component",
         [&] { return all(go->GetComponents<engine::Component>()); },
         {&go->transform(), d, o, m, d2}},
        {"from a component", [&] { return one(o->GetComponent<Derived>()); }, one(d)},
        {"none there", [&] { return one(go->GetComponent<Probe>()); }, one(nullptr)},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[pass == 0 ? i : cases.size() - 1 - i];
            EXPECT_EQ(c.ask(), c.expected) << c.what << (pass == 0 ? " (forward)" : " (backward)");
        }
}

TEST_F(Lifecycle, UpdateOrderHoldsForAStartAfterADeferredDestroy) {
    // Frames shorter than a fixed step, so nothing between the destroy and the next start tidies the lists.
    constexpr double kShort = 0.001;
    Make<Probe>("a");
    Make<Probe>("b");
    // Sits between the plain probes and the LateProbes in update order, so its removal is from the
    // middle.
    Probe* gone = Make<Probe>("gone");
    Make<LateProbe>("c");
    Make<LateProbe>("d");
    Step(1, kShort);
    engine::Destroy(&gone->gameObject());
    Step(1, kShort);
    // Its order value 10 puts it last, behind c and d at 5, although a probe has just gone from
    // among those before it.
    Make<LastProbe>("e");
    g_calls.clear();
    Step(1, kShort);
    EXPECT_EQ(Filter("Update"), (V{"a.Update", "b.Update", "c.Update", "d.Update", "e.Update"}));
}

TEST_F(Lifecycle, UpdatesRunByOrderThenStartOrderAsComponentsComeAndGo) {
    Make<LateProbe>("c");
    Make<Probe>("a");
    Probe* b = Make<Probe>("b");
    Step();
    b->gameObject().SetActive(false);
    Make<EarlyProbe>("early");
    Make<Probe>("a2");
    Step();
    b->gameObject().SetActive(true);
    engine::DestroyImmediate(&Make<Probe>("brief")->gameObject());
    g_calls.clear();
    Step();
    // b returns to its old place before a2, because the place follows the first start and not the
    // latest activation.
    EXPECT_EQ(Filter("Update"), (V{"early.Update", "a.Update", "b.Update", "a2.Update", "c.Update"}));
}

// Four started components a, b, c, d of one order value (c under an object p of its own); b changes the lists
// once, inside its update. Each case gives the updates of that frame and of the next, after `then`.
TEST_F(Lifecycle, UpdatePassesFollowChangesMadeInsideThem) {
    struct Scene {
        Probe *a, *b, *c, *d;
        engine::GameObject* p;
    };
    auto kill = [](Probe* p) { engine::DestroyImmediate(&p->gameObject()); };
    struct Case {
        const char* what;
        // inB runs inside b's update; `then` runs between the two frames and may be null.
        std::function<void(Scene&)> inB, then;
        V first, second;
    };
    const V all{"a.Update", "b.Update", "c.Update", "d.Update"};
    // In every case a has already updated when the change happens, so it stays in the first list
    // even if it is destroyed. b logs before it acts and is listed too. c and d are listed only if
    // they are still alive and active when their turn comes, and a probe made in this pass updates
    // from the next frame on.
    for (auto& k : std::vector<Case>{
             {"destroys the next one at once", [&](Scene& s) { kill(s.c); }, nullptr,
              V{"a.Update", "b.Update", "d.Update"}, V{"a.Update", "b.Update", "d.Update"}},
             {"destroys itself at once", [&](Scene& s) { kill(s.b); }, nullptr, all,
              V{"a.Update", "c.Update", "d.Update"}},
             {"destroys the one before it at once", [&](Scene& s) { kill(s.a); }, nullptr, all,
              V{"b.Update", "c.Update", "d.Update"}},
             {"destroys the next one at the frame's end",
              [](Scene& s) { engine::Destroy(&s.c->gameObject()); }, nullptr, all,
              V{"a.Update", "b.Update", "d.Update"}},
             {"disables the next one, enabled again after", [](Scene& s) { s.c->SetEnabled(false); },
              [](Scene& s) { s.c->SetEnabled(true); }, V{"a.Update", "b.Update", "d.Update"}, all},
             {"deactivates the next one's parent, active again after",
              [](Scene& s) { s.p->SetActive(false); }, [](Scene& s) { s.p->SetActive(true); },
              V{"a.Update", "b.Update", "d.Update"}, all},
             {"disables itself, enabled again after", [](Scene& s) { s.b->SetEnabled(false); },
              [](Scene& s) { s.b->SetEnabled(true); }, all, all},
             {"makes one", [this](Scene&) { Make<Probe>("e"); }, nullptr, all,
              V{"a.Update", "b.Update", "c.Update", "d.Update", "e.Update"}},
             // Most of the list goes: the places left close up while d waits disabled.
             {"disables the last one and destroys two",
              [&](Scene& s) {
                  s.d->SetEnabled(false);
                  kill(s.a);
                  kill(s.c);
              },
              [](Scene& s) { s.d->SetEnabled(true); }, V{"a.Update", "b.Update"}, V{"b.Update", "d.Update"}},
             {"destroys three and makes one",
              [&](Scene& s) {
                  kill(s.a);
                  kill(s.c);
                  kill(s.d);
                  // Of the four probes only b is left, and e joins it one frame later.
                  Make<Probe>("e");
              },
              nullptr, V{"a.Update", "b.Update"}, V{"b.Update", "e.Update"}},
         }) {
        RecreateWorld();
        Scene s{};
        s.a = Make<Probe>("a");
        s.b = Make<Probe>("b");
        s.p = engine::GameObject::Create("p");
        // c gets a parent so that a case can switch it off from above, leaving its own flags on.
        s.c = Make<Probe>("c", &s.p->transform());
        s.d = Make<Probe>("d");
        Step();
        bool done = false;
        s.b->onUpdate = [&] {
            // b updates in the second frame too, and the change must happen once.
            if (done) return;
            // Set before the change, since that may destroy b, which holds this lambda.
            done = true;
            k.inB(s);
        };
        g_calls.clear();
        Step();
        EXPECT_EQ(Filter("Update"), k.first) << k.what;
        if (k.then) k.then(s);
        g_calls.clear();
        Step();
        EXPECT_EQ(Filter("Update"), k.second) << k.what;
    }
}

// Each case destroys a parent whose destroy hook makes a child under it and adds a component to the parent;
// both die in the same teardown.
TEST_F(Lifecycle, ObjectMadeUnderTheDyingObjectInItsDestroyHookDiesWithIt) {
    for (bool immediate : {true, false}) {
        g_calls.clear();
        // Both rounds share one world, so each compares with the object count it began with.
        size_t before = world().objectCount();
        Probe* parent = Make<Probe>("parent");
        engine::Ref<Probe> late;
        parent->onDestroy = [&] {
            late = Make<Probe>("late", &parent->transform());
            // This component is added without Make, so its name is set by hand; otherwise it would
            // be logged as "late".
            g_nextTag = "added";
            parent->gameObject().AddComponent<Probe>();
        };
        Step();
        if (immediate)
            engine::DestroyImmediate(&parent->gameObject());
        else
            engine::Destroy(&parent->gameObject());
        Step(2);
        EXPECT_FALSE(late) << immediate;
        EXPECT_EQ(Filter("late."), (V{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}))
            << immediate;
        EXPECT_EQ(Filter("added."),
                  (V{"added.Awake", "added.OnEnable", "added.OnDisable", "added.OnDestroy"}))
            << "a component added to the dying object itself: " << immediate;
        EXPECT_EQ(world().objectCount(), before) << immediate;
    }
}

TEST_F(Lifecycle, ChildDetachingItselfInItsDestroyHookLeavesNoRootBehind) {
    Probe* parent = Make<Probe>("parent");
    Probe* child = Make<Probe>("child", &parent->transform());
    // Moves the child out of the subtree while the parent's destruction is under way; it must die
    // all the same.
    child->onDestroy = [&] { child->transform().SetParent(nullptr); };
    Step();
    engine::DestroyImmediate(&parent->gameObject());
    Step();
    EXPECT_TRUE(world().roots().empty());
    EXPECT_EQ(world().Find("child"), nullptr);
    auto* fresh = engine::GameObject::Create("fresh");
    EXPECT_EQ(fresh->transform().GetSiblingIndex(), 0) << "no freed root is left before it";
}

TEST_F(Lifecycle, ObjectsMadeDuringQuitGetTheirHooksAndAreDestroyed) {
    Probe* a = Make<Probe>("a");
    Probe* b = Make<Probe>("b");
    engine::Ref<Probe> madeInQuit, madeInDestroy;
    // Runs after the quit pass, while the world is already being torn down.
    a->onDestroy = [&] { madeInDestroy = Make<Probe>("inDestroy"); };
    Step();
    struct Quitter : engine::Component {
        std::function<void()> fn;
        void OnApplicationQuit() override { fn(); }
    };
    b->gameObject().AddComponent<Quitter>()->fn = [&] { madeInQuit = Make<Probe>("inQuit"); };
    g_calls.clear();
    world().Quit();
    // Made while the quit hooks are running, it still gets one of its own; Start is missing
    // because no frame follows.
    EXPECT_EQ(Filter("inQuit."),
              (V{"inQuit.Awake", "inQuit.OnEnable", "inQuit.Quit", "inQuit.OnDisable", "inQuit.OnDestroy"}));
    EXPECT_EQ(Filter("inDestroy."),
              (V{"inDestroy.Awake", "inDestroy.OnEnable", "inDestroy.OnDisable", "inDestroy.OnDestroy"}))
        << "made after the quit notices: no quit hook, but destroyed with the rest";
    auto firstDestroy = std::find_if(g_calls.begin(), g_calls.end(),
                                     [](auto& s) { return s.find("OnDestroy") != std::string::npos; });
    EXPECT_EQ(std::count_if(firstDestroy, g_calls.end(),
                            [](auto& s) { return s.find(".Quit") != std::string::npos; }),
              0);
    EXPECT_FALSE(madeInQuit);
    EXPECT_FALSE(madeInDestroy);
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(Lifecycle, ActivityFollowsEveryChangeUpTheHierarchy) {
    auto* top = engine::GameObject::Create("top");
    auto* mid = engine::GameObject::Create("mid", &top->transform());
    auto* leaf = engine::GameObject::Create("leaf", &mid->transform());
    auto* other = engine::GameObject::Create("other");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool mid, leaf;
    };
    // The rows run in order on one hierarchy, each starting from the state the last one left. For
    // example, leaf is switched off under an inactive top, so turning top on brings back mid
    // alone.
    for (auto& c : std::vector<Case>{
             {"top off", [&] { top->SetActive(false); }, false, false},
             {"leaf off under inactive top", [&] { leaf->SetActive(false); }, false, false},
             {"top on, leaf stays off", [&] { top->SetActive(true); }, true, false},
             {"leaf on", [&] { leaf->SetActive(true); }, true, true},
             {"other off", [&] { other->SetActive(false); }, true, true},
             {"mid moves under inactive other", [&] { mid->transform().SetParent(&other->transform()); },
              false, false},
             {"other on", [&] { other->SetActive(true); }, true, true},
             {"leaf moves under inactive top",
              [&] {
                  top->SetActive(false);
                  leaf->transform().SetParent(&top->transform());
              },
              true, false},
             {"leaf moves to the root", [&] { leaf->transform().SetParent(nullptr); }, true, true},
         }) {
        c.change();
        EXPECT_EQ(mid->activeInHierarchy(), c.mid) << c.what;
        EXPECT_EQ(leaf->activeInHierarchy(), c.leaf) << c.what;
    }
}

// Hook overrides anywhere in the class chain count; a type without one stays out of that update list.
TEST_F(Lifecycle, UpdateHooksAreFoundThroughTheClassChain) {
    struct Counts : engine::Component {
        int fixed = 0, update = 0, late = 0;
    };
    struct UpdatesOnly : Counts {
        void Update() override { ++update; }
    };
    // Gets Update from its base and adds LateUpdate, so it must be found for both.
    struct InheritsUpdate : UpdatesOnly {
        void LateUpdate() override { ++late; }
    };
    // The override is private, yet a call through the base class reaches it.
    class PrivateFixed : public Counts {
        void FixedUpdate() override { ++fixed; }
    };
    auto* go = engine::GameObject::Create("g");
    auto* u = go->AddComponent<UpdatesOnly>();
    auto* i = go->AddComponent<InheritsUpdate>();
    auto* p = go->AddComponent<PrivateFixed>();
    auto* none = go->AddComponent<Counts>();
    auto* u2 = go->AddComponent<UpdatesOnly>();
    // Three frames of one fixed step each; the first frame's step runs before the starts.
    Step(3, 0.02);
    // Each list reads fixed, update, late: three frames give 3 updates, and p counts 2 fixed steps
    // because the first one came too early.
    EXPECT_EQ(std::vector<int>({u->fixed, u->update, u->late}), std::vector<int>({0, 3, 0}));
    EXPECT_EQ(std::vector<int>({i->fixed, i->update, i->late}), std::vector<int>({0, 3, 3}));
    EXPECT_EQ(std::vector<int>({p->fixed, p->update, p->late}), std::vector<int>({2, 0, 0}));
    EXPECT_EQ(std::vector<int>({u2->fixed, u2->update, u2->late}), std::vector<int>({0, 3, 0}));
    (void)none;
}

TEST_F(Lifecycle, PhaseEntriesRunByRankWhateverOrderTheyWereAddedIn) {
    std::vector<std::string> ran;
    // Added as Animators, Agents, Animators. Agents run first by rank, and the two entries of
    // equal rank keep the order in which they were added.
    world().AddPhase(engine::Phase::Animation, engine::PhaseRank::Animators,
                     [&] { ran.push_back("animators"); });
    world().AddPhase(engine::Phase::Animation, engine::PhaseRank::Agents, [&] { ran.push_back("agents"); });
    world().AddPhase(engine::Phase::Animation, engine::PhaseRank::Animators,
                     [&] { ran.push_back("animators 2"); });
    Step();
    EXPECT_EQ(ran, (V{"agents", "animators", "animators 2"}));
}

}  // namespace
