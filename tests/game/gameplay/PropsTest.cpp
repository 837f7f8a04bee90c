/*
 * Covers breakable boxes and the pickups they drop. Box tests run in the bare world of
 * GameWorldFixture with a scripted random source, so the number and order of draws decide what
 * falls into the game's trash container. Pickup collection needs a real player, so that test loads
 * the game scene instead. Random values are queued before the call or frame that uses them, and a
 * changed draw order in the game code shows up here as wrong drops or leftover values.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/props/Box.h"
#include "game/gameplay/props/Droppable.h"
#include "tests/game/gameplay/GameSceneFixture.h"
#include "tests/game/gameplay/WorldFixture.h"

namespace game_test {
namespace {

// Skips children already destroyed but still attached to the parent. Looking up a name that is not
// in the result gives 0, so callers can compare without checking for it first.
std::map<std::string, int> CountByName(const engine::Transform& parent) {
    std::map<std::string, int> out;
    for (engine::Transform* child : parent.children())
        if (child->gameObject().alive()) ++out[child->gameObject().name()];
    return out;
}

class Boxes : public GameWorldFixture {
protected:
    // Returns null if the template cannot be instantiated; callers that go on to use the box
    // should assert on it.
    Mirafen::Box* SpawnBox() {
        auto* go = engine::Instantiate(engine::Resources::Load<engine::Template>("World/Box"),
                                       engine::Vector3(2, 0, 3), engine::Quaternion(1, 0, 0, 0));
        return go ? go->GetComponent<Mirafen::Box>() : nullptr;
    }
};

// The draws of a break: candy (0 in 6 drops one), cookie (0 in 4), then one draw from 1 to 5 before each pass
// of the orb loop, which spawns while its count is below the draw.
TEST_F(Boxes, ABreakDropsACandyACookieAndOneToFiveOrbs) {
    struct Case {
        int candy, cookie;
        std::vector<int> orbDraws;
        int candies, cookies, orbs;
    };
    // The limit is drawn again on each pass, so the first draw alone does not set the number of
    // orbs. With 3, 1: 0 < 3 spawns, 1 < 1 stops, one orb. With 2, 4, 1: 0 < 2 and 1 < 4 spawn, 2
    // < 1 stops, two orbs. Five orbs need six draws, the last one to end the loop.
    Case cases[] = {{0, 0, {1, 1}, 1, 1, 1},
                    {5, 3, {5, 5, 5, 5, 5, 5}, 0, 0, 5},
                    {1, 1, {3, 1}, 0, 0, 1},
                    {2, 0, {2, 4, 1}, 0, 1, 2}};
    for (const Case& c : cases) {
        Mirafen::Box* box = SpawnBox();
        ASSERT_NE(box, nullptr);
        // Lets the box start before any values are queued, so that the script covers the break
        // alone.
        Step();
        engine::ScriptedRandom& random = ScriptRandom();
        random.Push(c.candy).Push(c.cookie);
        for (int d : c.orbDraws)
            random.Push(d);
        // A new container keeps the drops of the previous case out of the counts.
        game->ResetTrash();
        box->Break();
        auto drops = CountByName(*game->trash);
        EXPECT_EQ(drops["CandyDroppable"], c.candies);
        EXPECT_EQ(drops["CookieDroppable"], c.cookies);
        EXPECT_EQ(drops["XpDroppable"], c.orbs);
        // The flings are drawn when the pickups start in the next frame, so their values can be
        // queued here, two per drop. The first case has three drops and needs six.
        for (engine::Transform* drop : game->trash->children()) {
            EXPECT_NEAR(drop->position().y, 1.5f, 1e-4);  // all from 1.5 above the box
            random.Push(0.5).Push(-0.25);                 // each pickup's fling
        }
        Step();
        // An empty queue proves that the break and the flings made exactly the expected number of
        // draws.
        EXPECT_EQ(random.remaining(), 0u);
    }
}

TEST_F(Boxes, ABrokenBoxStaysWithoutColliderWhileItsPiecesShrinkAway) {
    Mirafen::Box* box = SpawnBox();
    Step();
    // In order: no candy, no cookie, one orb (0 < 1 spawns, 1 < 1 stops), then the two fling
    // values of that orb.
    ScriptRandom().Push(1).Push(1).Push(1).Push(1).Push(0.1).Push(0.1);
    box->Break();
    EXPECT_FALSE(box->model->activeSelf());
    EXPECT_TRUE(box->fractures->activeSelf());
    for (auto* collider : box->gameObject().GetComponents<engine::Collider>())
        EXPECT_FALSE(collider->enabled());
    // Held as Refs because the pieces are destroyed later in the test and have to be asked whether
    // they still exist.
    std::vector<engine::Ref<engine::Transform>> pieces;
    for (engine::Transform* piece : box->fractures->transform().children())
        pieces.emplace_back(piece);
    ASSERT_EQ(pieces.size(), 8u);
    // The two waits bracket the 3 second mark: at 2.9 the pieces exist and are still larger than
    // 0.1, at 3.1 they are gone.
    StepSeconds(2.9);
    for (auto& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_GT(piece->localScale().x, 0.1f);
    }
    StepSeconds(0.2);
    for (auto& piece : pieces)
        EXPECT_FALSE(piece);
    EXPECT_TRUE(engine::IsAlive(box));
}

TEST_F(Boxes, SelectingShowsTheGreenOutline) {
    Mirafen::Box* box = SpawnBox();
    ASSERT_TRUE(box->outline);
    EXPECT_FALSE(box->outline->enabled());
    box->Select();
    EXPECT_TRUE(box->outline->enabled());
    EXPECT_EQ(box->outline->color(), engine::Color(0, 1, 0, 1));
    box->Deselect();
    EXPECT_FALSE(box->outline->enabled());
}

TEST_F(Boxes, APickupWithABodyIsFlungAndOneWithoutStays) {
    // The first two values steer the fling: 1 pushes along positive x and -1 along negative z,
    // which the signs of the velocity confirm.
    ScriptRandom().Push(1).Push(-1).Push(0.5).Push(0.5);
    auto* flung = engine::Instantiate(engine::Resources::Load<engine::Template>("Templates/XpDroppable"),
                                      engine::Vector3(0, 1, 0), engine::Quaternion(1, 0, 0, 0));
    engine::GameObject* still = engine::GameObject::Create("Still");
    still->transform().SetPosition(engine::Vector3(5, 1, 0));
    // This object has no Rigidbody, so there is nothing to fling and its position must stay
    // exactly the same.
    still->AddComponent<Mirafen::Droppable>();
    StepSeconds(0.1);
    engine::Vector3 v = flung->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_LT(v.z, 0);
    EXPECT_NE(flung->transform().position(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(still->transform().position(), engine::Vector3(5, 1, 0));
}

// Uses the loaded scene because a pickup is credited to Player::PLAYER, which the bare world does
// not set up.
class Pickups : public GameSceneFixture {};

TEST_F(Pickups, OnlyThePlayerCollectsAPickupAndOnlyOnce) {
    LoadGame();
    Mirafen::Player* player = Mirafen::Player::PLAYER;
    int candies = player->candies();
    auto* candy =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Templates/CandyDroppable"),
                            engine::Vector3(0, 1, 10), engine::Quaternion(1, 0, 0, 0), game()->trash.get());
    Step();
    auto* droppable = candy->GetComponent<Mirafen::Droppable>();
    engine::GameObject* stranger = engine::GameObject::Create("Stranger");
    auto* strangerCollider = stranger->AddComponent<engine::BoxCollider>();
    // The handler is called directly with a collider, so the result does not depend on physics
    // bringing the two objects together.
    droppable->OnTriggerEnter(*strangerCollider);
    EXPECT_TRUE(candy->activeSelf());
    EXPECT_EQ(player->candies(), candies);

    auto* body = player->GetComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    droppable->OnTriggerEnter(*body);
    // The pickup is switched off, not destroyed at once, so the component can still receive the
    // second call below.
    EXPECT_FALSE(candy->activeSelf());
    EXPECT_EQ(player->candies(), candies + 1);
    EXPECT_EQ(CountByName(*game()->trash)["CandyDroppableEffect"], 1);

    // A second contact with the same pickup must neither pay again nor spawn another effect.
    droppable->OnTriggerEnter(*body);
    EXPECT_EQ(player->candies(), candies + 1);
    EXPECT_EQ(CountByName(*game()->trash)["CandyDroppableEffect"], 1);
}

}  // namespace
}  // namespace game_test
