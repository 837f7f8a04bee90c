/*
 * Builds object trees from templates given as inline JSON, or by cloning live objects, and checks
 * hook order, placement and what a clone shares with its original. Hooks report into Journal, a
 * list reached through a static call, so the fixture empties it and a test empties it again
 * between two phases. A test parses its text with Parse, hands the result to engine::Instantiate
 * and then looks at the live objects. Complaints from the engine are searched for in the fixture's
 * log.
 */
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/WorldFixture.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::Json;
using engine::Template;
using engine::Vector3;

class InstantiateTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The journal outlives a single test; lines left from an earlier one would break the exact
        // list comparisons below.
        Journal::lines().clear();
    }
    static std::shared_ptr<Template> Parse(const char* text) {
        // Json::parse throws on malformed text, so a typo in a test's JSON ends that test with an
        // exception, not with a null template.
        return Template::FromJson(Json::parse(text), "test.json");
    }
};

// Execution orders -20 (HookedEarly), 0 (Hooked) and 5 (HookedLate) spread over a tree.
const char* kOrdered = R"({
    "name": "Root",
    "components": [{"type": "Hooked", "label": "root0"}, {"type": "HookedLate", "label": "root5"}],
    "children": [
        {"name": "A", "components": [{"type": "HookedEarly", "label": "a-20", "partner": "B"}],
         "children": [{"name": "A1", "components": [{"type": "Hooked", "label": "a1-0"},
                                                    {"type": "HookedEarly", "label": "a1-20"}]}]},
        {"name": "B", "components": [{"type": "HookedLate", "label": "b5"}, {"type": "HookedEarly", "label": "b-20"}]}
    ]
})";

TEST_F(InstantiateTest, CreationHooksRunByOrderThenHierarchyBeforeAnyStart) {
    auto t = Parse(kOrdered);
    ASSERT_TRUE(t);
    engine::Instantiate(*t);
    // Execution order sorts across the whole tree first, and the hierarchy, depth first, breaks
    // ties: a-20, a1-20, b-20, because A1 lies below A and so precedes B. "partner=B" shows that
    // references are resolved before the first Awake, even though B's own hooks run later.
    EXPECT_EQ(Journal::lines(),
              (std::vector<std::string>{"Awake a-20 partner=B", "Awake a1-20", "Awake b-20", "Awake root0",
                                        "Awake a1-0", "Awake root5", "Awake b5"}));
    Journal::lines().clear();
    // Start waits for the first step and then follows the same order as Awake.
    Step();
    EXPECT_EQ(Journal::lines(),
              (std::vector<std::string>{"Start a-20", "Start a1-20", "Start b-20", "Start root0",
                                        "Start a1-0", "Start root5", "Start b5"}));
}

TEST_F(InstantiateTest, AnInactiveObjectIsCreatedWhenFirstActivated) {
    auto t = Parse(R"({"name": "Root", "children": [
        {"name": "Off", "active": false, "components": [{"type": "Hooked", "label": "off"}]}]})");
    GameObject* go = engine::Instantiate(*t);
    EXPECT_TRUE(Journal::lines().empty());
    // Find reaches an inactive child, and Awake runs inside SetActive, with no Step needed.
    go->transform().Find("Off")->gameObject().SetActive(true);
    EXPECT_EQ(Journal::lines(), std::vector<std::string>{"Awake off"});
}

TEST_F(InstantiateTest, PlacementUnderAParentAndInTheWorld) {
    auto t = Parse(R"({"name": "Thing", "transform": {"position": [1, 0, 0], "scale": [3, 3, 3]}})");
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // Moving and turning the parent makes local and world values differ, so a mix-up of the two
    // shows.
    holder->transform().SetEulerAngles({0, 90, 0});

    // With a parent alone, the template's transform is kept as local values.
    GameObject* local = engine::Instantiate(*t, &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    EXPECT_EQ(local->transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(local->transform().localScale(), Vector3(3));

    // Position and rotation passed here are world values and replace the template's. World yaw 45
    // under a parent turned by 90 needs a local yaw of -45, hence the tolerances.
    GameObject* placed =
        engine::Instantiate(*t, {0, 5, 0}, engine::Quat::Euler(0, 45, 0), &holder->transform());
    EXPECT_EQ(placed->transform().parent(), &holder->transform());
    Vector3 p = placed->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(placed->transform().eulerAngles().y, 45, 1e-3);

    EXPECT_EQ(engine::Instantiate(std::shared_ptr<Template>()), nullptr);
    EXPECT_TRUE(log().Contains("the template is missing")) << log().Dump();
}

// Has no registration, so cloning reports it by name and leaves it out.
class Unregistered : public engine::Component {};

TEST_F(InstantiateTest, CloningCopiesFieldsAndMapsReferencesIntoTheCopy) {
    auto t = Parse(R"({
        "name": "Pet", "layer": 3, "tag": "Monster",
        "components": [{"type": "Kinds", "i": 4, "obj": "Leaf", "mover": "Leaf", "objs": ["Leaf", "."],
                        "stats": {"hp": 2, "levels": [1]}, "statsList": [{"hp": 6}]},
                       {"type": "Hooked", "label": "pet"}],
        "children": [{"name": "Leaf", "active": false,
                      "components": [{"type": "Mover", "enabled": false, "speed": 3}]}]
    })");
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = engine::Instantiate(*t);
    original->transform().SetLocalPosition({2, 0, 0});
    auto* ok = original->GetComponent<Kinds>();
    // Points outside the cloned tree: the copy must keep this target, while "Leaf" and "." move to
    // the copy's own objects.
    ok->anyComponent = outside->GetComponent<engine::Transform>();
    ok->q = engine::Quat::Euler(10, 20, 30);
    ok->c = engine::Color(0.5f, 0.25f, 1, 1);
    original->AddComponent<Unregistered>();
    // Creating the original already logged "Awake pet"; after this, one such line can come only
    // from the copy.
    Journal::lines().clear();

    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({0, 7, 0});
    GameObject* copy = engine::Instantiate(*original, &holder->transform());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(log().Contains("Unregistered on 'Pet' is not a registered component type")) << log().Dump();
    EXPECT_EQ(Journal::lines(), std::vector<std::string>{"Awake pet"});
    EXPECT_EQ(copy->name(), "Pet");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->tag(), "Monster");
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // The holder stands at y = 7, so an unchanged (2, 0, 0) shows that the clone keeps local
    // values, not the world position.
    EXPECT_EQ(copy->transform().localPosition(), Vector3(2, 0, 0));

    GameObject& leaf = copy->transform().Find("Leaf")->gameObject();
    EXPECT_FALSE(leaf.activeSelf());
    auto* mover = leaf.GetComponent<Mover>();
    ASSERT_TRUE(mover);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(mover->speed, 3);

    auto* ck = copy->GetComponent<Kinds>();
    EXPECT_EQ(ck->obj.get(), &leaf);
    EXPECT_EQ(ck->mover.get(), mover);
    ASSERT_EQ(ck->objs.size(), 2u);
    EXPECT_EQ(ck->objs[0].get(), &leaf);
    EXPECT_EQ(ck->objs[1].get(), copy);
    EXPECT_EQ(ck->anyComponent.get(), &outside->transform());
    EXPECT_EQ(ck->statsList[0].hp, 6);
    EXPECT_EQ(ck->q, ok->q);
    // The original is untouched.
    EXPECT_EQ(ok->obj.get(), &original->transform().Find("Leaf")->gameObject());

    GameObject* free = engine::Instantiate(*original);
    // Without a parent the clone becomes a root, like the original here, so their world positions
    // match too.
    EXPECT_EQ(free->transform().parent(), nullptr);
    EXPECT_EQ(free->transform().position(), original->transform().position());
    // Read from their own roots, the clone's fields are the original's.
    EXPECT_EQ(engine::reflect::ReadFields(*free->GetComponent<Kinds>()), engine::reflect::ReadFields(*ok));
    EXPECT_TRUE(log().Contains("Unregistered on 'Pet' is not a registered component type and is not cloned"));
}

}  // namespace
}  // namespace contenttest
