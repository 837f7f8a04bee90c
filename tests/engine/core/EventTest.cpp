#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace {

using Events = testing_support::WorldFixture;

TEST_F(Events, ListenersRunInOrderAddedAndRemovalDuringInvokeIsSafe) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    engine::Event<int>::Handle hb = 0, hself = 0;
    e.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        e.Remove(hb);
    });
    hb = e.Add([&](int v) { calls.push_back("b"); });
    hself = e.Add([&](int) {
        calls.push_back("self");
        e.Remove(hself);
        e.Add([&](int) { calls.push_back("new"); });
    });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "self"}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "new"}));
    e.RemoveAll();
    EXPECT_TRUE(e.empty());
}

TEST_F(Events, OwnerBoundListenerStopsWhenOwnerIsDestroyed) {
    engine::Event<> e;
    auto* go = engine::GameObject::Create("owner");
    int calls = 0;
    e.Add(go, [&] { ++calls; });
    e.Invoke();
    engine::DestroyImmediate(go);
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
    // The listener holds the only reference to `held`: compaction frees it.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    auto h = e.Add([&after, held] { ++after; });
    held.reset();
    e.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log().Contains("bad listener"));
    e.Remove(h);
    EXPECT_EQ(e.count(), 1u);
    EXPECT_TRUE(watch.expired()) << "removal still compacts after a throw";
}

}  // namespace
