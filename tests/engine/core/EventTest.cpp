/*
 * Exercises engine::Event: who gets called in an invoke, how listeners are removed, and what
 * happens when an owner dies or a listener throws. An invoke works on the listeners as they stood
 * at its start, so what a listener adds or removes counts from the next invoke, a nested one
 * included. Listeners can be removed by handle, by function, by object and method, or by owner.
 * The tests note calls in lists or counters and compare them after the invokes.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace event_test {

// Subscribes with member functions, as gameplay does with `+=` and `-=`.
class Listener : public engine::Component {
public:
    std::vector<int> heard;
    void OnValue(int v) { heard.push_back(v); }
    // The sign tells the two methods apart in one list: a 2 from here is stored as -2.
    void OnOther(int v) { heard.push_back(-v); }
};

// A subscriber whose first base is not the engine's object.
struct Named {
    // The virtual destructor and the field give this base storage of its own, so in MixedListener
    // the Component part usually does not start at the object's address.
    virtual ~Named() = default;
    int tag = 7;
};
class MixedListener : public Named, public engine::Component {
public:
    int calls = 0;
    void OnValue(int) { ++calls; }
};

// Global because a plain function has no object to count in; the test that uses it resets it
// first.
int freeCalls = 0;
void FreeListener(int) {
    ++freeCalls;
}

}  // namespace event_test

namespace {

using Events = testing_support::WorldFixture;

TEST_F(Events, InvokeRunsOverTheListenersAsTheyStoodWhenItBegan) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    // The lambdas capture the handles by reference, since each handle is known only after its Add
    // returns.
    engine::Event<int>::Handle hb = 0, hself = 0;
    e.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        e.Remove(hb);
    });
    hb = e.Add([&](int) { calls.push_back("b"); });
    hself = e.Add([&](int) {
        calls.push_back("self");
        e.Remove(hself);
        e.Add([&](int) { calls.push_back("new"); });
    });
    // The first listener removes b, and the third removes itself and adds another, yet all three
    // run and the new one waits.
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "self"}))
        << "removed during the invoke: still runs";
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "new"}));
    e.RemoveAll();
    EXPECT_TRUE(e.empty());
}

TEST_F(Events, ClearingDuringAnInvokeLetsTheRestRunAndNestedInvokesSeeTheirOwnStart) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    e.Add([&](int depth) {
        calls.push_back("clear" + std::to_string(depth));
        if (depth == 0) {
            e.RemoveAll();
            e.Add([&](int d) { calls.push_back("late" + std::to_string(d)); });
            // Begins after the clear and the add: sees only the new listener.
            e.Invoke(1);
        }
    });
    e.Add([&](int depth) { calls.push_back("second" + std::to_string(depth)); });
    // The first listener logs clear0, empties the event, adds one listener and invokes it as
    // late1; then the outer invoke still reaches second0.
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"clear0", "late1", "second0"}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
    EXPECT_EQ(e.count(), 1u);
}

TEST_F(Events, OwnerBoundListenerStopsWhenOwnerIsDestroyed) {
    engine::Event<> e;
    auto* go = engine::GameObject::Create("owner");
    int calls = 0;
    e.Add(go, [&] { ++calls; });
    e.Invoke();
    engine::DestroyImmediate(go);
    // The destroyed owner silences the listener, and the entry is gone from the count after this
    // invoke.
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.count(), 0u);
}

}  // namespace

namespace {

TEST_F(Events, ThrowingListenerIsLoggedAndTheRestStillRun) {
    engine::Event<> e;
    int after = 0;
    e.Add([] { throw std::runtime_error("bad listener"); });
    auto h = e.Add([&] { ++after; });
    e.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log().Contains("bad listener"));
    // The use count shows whether the event still holds the lambda: above 1 while it is added, 1
    // once its capture is freed.
    auto capture = std::make_shared<int>(0);
    auto held = e.Add([capture] {});
    e.Invoke();
    e.Remove(h);
    e.Remove(held);
    EXPECT_EQ(e.count(), 1u);
    EXPECT_EQ(capture.use_count(), 1)
        << "removal still compacts after a throw: the listener's captures are freed";
}

}  // namespace

namespace {

using event_test::Listener;

TEST_F(Events, MemberAndPlainFunctionsAreRemovedByThemselvesEveryCopyAtOnce) {
    engine::Event<int> e;
    auto* go = engine::GameObject::Create("listener");
    // Two listeners sit on one object, so removal has to tell components apart and not just their
    // object.
    auto* a = go->AddComponent<Listener>();
    auto* b = go->AddComponent<Listener>();
    e.Add(a, &Listener::OnValue);
    e.Add(a, &Listener::OnValue);
    e.Add(a, &Listener::OnOther);
    e.Add(b, &Listener::OnValue);
    event_test::freeCalls = 0;
    e.Add(&event_test::FreeListener);
    e.Invoke(1);
    EXPECT_EQ(a->heard, (std::vector<int>{1, 1, -1})) << "a copy added twice runs twice";
    EXPECT_EQ(event_test::freeCalls, 1);

    EXPECT_EQ(e.Remove(a, &Listener::OnValue), 2) << "every copy goes";
    EXPECT_EQ(e.Remove(a, &Listener::OnValue), 0);
    EXPECT_EQ(e.Remove(&event_test::FreeListener), 1);
    e.Invoke(2);
    EXPECT_EQ(a->heard, (std::vector<int>{1, 1, -1, -2})) << "the other method and object keep listening";
    EXPECT_EQ(b->heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(event_test::freeCalls, 1);

    // A component's method is bound to it: its destruction removes it.
    engine::DestroyImmediate(b);
    e.Invoke(3);
    // Only a's OnOther is left: its OnValue copies and the free function were removed, and b is
    // destroyed.
    EXPECT_EQ(e.count(), 1u);
}

TEST_F(Events, RemovalByOwnerTakesEveryListenerBoundToIt) {
    engine::Event<int> e;
    auto* go = engine::GameObject::Create("owner");
    auto* other = engine::GameObject::Create("other");
    auto* l = go->AddComponent<Listener>();
    int lambdas = 0, others = 0;
    e.Add(go, [&](int) { ++lambdas; });
    e.Add(l, &Listener::OnValue);
    e.Add(other, [&](int) { ++others; });
    e.Add([&](int) { ++others; });
    EXPECT_EQ(e.RemoveOwner(go), 1) << "the component is an owner of its own";
    EXPECT_EQ(e.RemoveOwner(l), 1);
    e.Invoke(1);
    EXPECT_EQ(lambdas, 0);
    EXPECT_TRUE(l->heard.empty());
    // One count comes from the listener owned by `other`, one from the listener with no owner.
    EXPECT_EQ(others, 2);
}

TEST_F(Events, AMemberOfAClassWithAnotherFirstBaseIsCalledAndRemovedOnItsObject) {
    engine::Event<int> e;
    auto* go = engine::GameObject::Create("mixed");
    auto* m = go->AddComponent<event_test::MixedListener>();
    e.Add(m, &event_test::MixedListener::OnValue);
    e.Invoke(1);
    EXPECT_EQ(m->calls, 1);
    EXPECT_EQ(e.RemoveOwner(m), 1);
    // Added again to check the second way of removal, by object and method.
    e.Add(m, &event_test::MixedListener::OnValue);
    EXPECT_EQ(e.Remove(m, &event_test::MixedListener::OnValue), 1);
    EXPECT_TRUE(e.empty());
}

}  // namespace
