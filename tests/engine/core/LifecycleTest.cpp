#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace {

std::vector<std::string> g_calls;

// Records every hook as "name.Hook".
class Probe : public engine::Component {
public:
    std::string tag;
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
class EarlyProbe : public Probe {};
class LateProbe : public Probe {};
ENGINE_REGISTER_COMPONENT(EarlyProbe, -20);
ENGINE_REGISTER_COMPONENT(LateProbe, 5);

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
        g_calls.clear();
    }
    template <class T>
    T* Make(const std::string& name, engine::Transform* parent = nullptr, bool active = true) {
        auto* go = engine::GameObject::Create(name, parent);
        if (!active) go->SetActive(false);
        auto* p = go->AddComponent<T>();
        p->tag = name;
        return p;
    }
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
        engine::World::LoadScope load(world());
        auto* root = Make<Probe>("a");
        Make<LateProbe>("b", &root->transform());
        Make<EarlyProbe>("c", &root->transform());
        Make<Probe>("d");
    }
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
    EXPECT_EQ(g_calls, (V{"x.Awake", "x.OnEnable"}));
    Step();
    EXPECT_EQ(Filter("Start"), V{"x.Start"});
    p->gameObject().SetActive(false);
    p->gameObject().SetActive(true);
    EXPECT_EQ(Filter("Awake").size(), 1u);
    EXPECT_EQ(Filter("OnEnable").size(), 2u);
}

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
    EXPECT_LT(std::distance(g_calls.begin(), lastQuit.base()) - 1, std::distance(g_calls.begin(), firstDestroy));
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
    EXPECT_EQ(Filter("OnDestroy"), (V{"b.OnDestroy", "bchild.OnDestroy"}));
    Step();
    EXPECT_TRUE(Filter("Update").empty());
}

TEST_F(Lifecycle, ImmediateDestructionInsideAHookIsSafe) {
    Probe* a = Make<Probe>("a");
    Probe* b = Make<Probe>("b");
    Probe* c = Make<Probe>("c");
    Step();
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
    Step(2);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(Filter("after.Update").size(), 2u);
    EXPECT_TRUE(log().Contains("Exception in Thrower.Update on 'bad': boom")) << log().Dump();
    (void)p;
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    auto* go = engine::GameObject::Create("g");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->tag = "p";
    p->SetEnabled(false);
    go->SetActive(true);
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
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pa);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(b->GetComponentInParent<engine::Transform>(), &b->transform());
    EXPECT_EQ(world().Find("root/b"), b);
    EXPECT_EQ(world().Find("root/a"), nullptr) << "inactive objects are not found";
}

}  // namespace
