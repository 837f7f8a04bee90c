/*
 * Checks what a pet does outside a fight: feeding, training, petting, hiding, reviving, following,
 * eating a cookie, roaming the nursery and taking an experience orb. The tests write the save
 * first and load the game afterwards, because the pet takes its level, experience, love and
 * knock-out from there. They then call the monster's own methods, move the clock by a set time and
 * compare scale, state, destination or saved values. Where an animation or a walk is involved, one
 * check falls before its expected end and one after, which pins down its length.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Droppable.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Monster;
using Mirafen::MonsterState;
using Mirafen::Player;
using Mirafen::Loomkit::ADataManager;

// The pet of a one-monster team (species 0) on the first couch of the home map.
class MonsterCare : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Saved after the base set-up and before any load, so that the game builds its team from
        // this list.
        ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    }
    Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    // Loads the game, so a test has to store levels, love or flags before calling this. The size
    // check is a non-fatal one because a function that returns a value cannot use the fatal kind;
    // callers therefore get null on an empty team and assert on it themselves.
    Monster* Pet() {
        LoadGame();
        std::vector<Monster*> team = player()->team();
        EXPECT_EQ(team.size(), 1u);
        return team.empty() ? nullptr : team[0];
    }
    engine::Transform* followPoint() const { return player()->stateManager->outState->followPoint.get(); }
    static bool Walking(Monster* m) { return m->animator() && m->animator()->GetBool("Walk"); }
};

TEST_F(MonsterCare, CareActionsChangeLevelEnergyAndLoveAsTheirRulesSay) {
    struct Case {
        const char* action;
        int level;
        float xp;
        int love;
        int expectLevel;
        float expectXp;
        int energyCost;
        int expectLove;
    };
    // Worked rows: below level 5, 10 + 2 * 4 = 18 experience; at level 5, 98 + 4 = 102 makes level
    // 6 with 2 left over. After a fight the love kept is cut, not the third taken: 10 keeps 6.67,
    // so 6, and -5 keeps -3.33, so -3.
    const Case cases[] = {
        {"eat", 4, 30, 0, 5, 30, 0, 0},       // a candy is exactly one level
        {"train4", 3, 10, 5, 3, 18, 4, 4},    // below level 5 the reward counts twice
        {"train4", 10, 10, 5, 10, 14, 6, 4},  // from level 10 training costs 6
        {"train4", 5, 98, 0, 6, 2, 4, -1},    // love may go below zero
        {"street", 3, 0, 10, 3, 0, 0, 6},     // each fight costs a third of the love
        {"street", 3, 0, -5, 3, 0, 0, -3},    // truncated toward zero
    };
    for (const Case& c : cases) {
        ADataManager::SetInt("MONSTER_LEVEL0", c.level);
        ADataManager::SetFloat("MONSTER_XP0", c.xp);
        ADataManager::SetInt("MONSTER_LOVE0", c.love);
        Monster* pet = Pet();
        ASSERT_NE(pet, nullptr);
        // Read before the action, since the energy is compared as a difference and not as a fixed
        // amount.
        int energy = pet->energy();
        std::string action = c.action;
        if (action == "eat")
            pet->Eat();
        else if (action == "train4")
            pet->Training(4);
        else
            pet->GoInStreetAfterFight(followPoint());
        EXPECT_EQ(pet->level(), c.expectLevel) << action << " at " << c.level;
        EXPECT_NEAR(ADataManager::GetFloat("MONSTER_XP0", -1), c.expectXp, 1e-3)
            << action << " at " << c.level;
        EXPECT_EQ(energy - pet->energy(), c.energyCost) << action << " at " << c.level;
        EXPECT_EQ(ADataManager::GetInt("MONSTER_LOVE0", 99), c.expectLove) << action << " at " << c.level;
        // Each row needs a new world: the next pass stores its own level, experience and love, and
        // these count only when the game is loaded again. The pet pointer must not be used past
        // this point.
        RecreateWorld();
        engine::Resources::ClearCache();
    }
}

TEST_F(MonsterCare, TrainingBouncesAndReturnsToItsGrowthScale) {
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    float s = pet->GetScale();
    pet->Training(1);
    StepSeconds(0.15);
    // The steps add up: above 1.2 times the scale at 0.15 s, at the peak of 1.5 at 0.40 s, and
    // back at the growth scale by 0.75 s.
    EXPECT_GT(pet->transform().localScale().x, 1.2f * s);
    StepSeconds(0.25);
    EXPECT_NEAR(pet->transform().localScale().x, 1.5f * s, 0.02f * s);
    StepSeconds(0.35);
    EXPECT_NEAR(pet->transform().localScale().x, s, 1e-4);
    // A second press in the middle of a bounce starts from the growth scale again.
    pet->Training(1);
    StepSeconds(0.2);
    pet->Training(1);
    // Checked without a step, so it is Training itself that puts the scale back at once. Without
    // that, a bounce begun at an enlarged scale would take that size as its resting one, and
    // repeated presses would make the pet grow.
    EXPECT_NEAR(pet->transform().localScale().x, s, 1e-4);
}

TEST_F(MonsterCare, HidingTwiceReturnsToTheGrowthScale) {
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    float s = pet->GetScale();
    pet->HideUnHideHome();
    StepSeconds(0.3);
    EXPECT_TRUE(pet->IsHidden());
    // 0.3 s is enough for the whole change, so the pet rests at exactly its hidden scale here.
    EXPECT_NEAR(pet->transform().localScale().x, pet->hideScale, 1e-4);
    pet->HideUnHideHome();
    StepSeconds(0.1);
    pet->HideUnHideHome();  // changes its mind half-way: hidden again from where it stands
    // The fourth call in all, so the pet ends up shown. The last three overlap, with only 0.1 s
    // between the first two of them and none before the last, and the final scale must still be
    // the one read at the start.
    pet->HideUnHideHome();
    StepSeconds(0.3);
    EXPECT_FALSE(pet->IsHidden());
    EXPECT_NEAR(pet->transform().localScale().x, s, 1e-4);
}

TEST_F(MonsterCare, TheKnockOutTimerRunsOnlyOnTheCouchAtHome) {
    // Stored before the load, which is how the pet comes up already knocked out, with its timer
    // set.
    ADataManager::SetBool("0_DEAD", true);
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    ASSERT_TRUE(pet->isDead());
    ASSERT_EQ(pet->state(), MonsterState::Home);
    float start = pet->regenTime();
    StepSeconds(2);
    // In state Home two seconds of play take two from the timer; the margin allows for single
    // frames.
    EXPECT_NEAR(start - pet->regenTime(), 2, 0.05);
    pet->GoHome();  // seated again after the way home: state None
    EXPECT_EQ(pet->state(), MonsterState::None);
    float seated = pet->regenTime();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(pet->regenTime(), seated);

    // Reviving clears the live flag, the saved flag and the animation together; the saved one is
    // read with true as fallback, so a missing key would fail.
    pet->Revive();
    EXPECT_FALSE(pet->isDead());
    EXPECT_FALSE(ADataManager::GetBool("0_DEAD", true));
    EXPECT_FALSE(pet->animator()->GetBool("KnockOut"));
}

TEST_F(MonsterCare, AFollowerClosesAtThreeUnitsASecondAndStandsWithinTwo) {
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    game()->SetState(Mirafen::Game::States::Playing);
    pet->FollowPlayer();
    ASSERT_EQ(pet->state(), MonsterState::Walk) << log().Dump();
    EXPECT_EQ(pet->target.get(), followPoint());
    // The follow point 6 units ahead on flat ground.
    engine::Vector3 from = pet->transform().position();
    // At 3 units a second the gap of 6 is down to 3 after one second. The limit of 2 is reached a
    // third of a second later, and the pet stops there instead of closing the rest.
    followPoint()->SetPosition(from + engine::Vector3(0, 0, 6));
    StepSeconds(1);
    float d = engine::Vec3::Distance(pet->transform().position(), followPoint()->position());
    EXPECT_NEAR(d, 3, 0.1f);
    EXPECT_TRUE(Walking(pet));
    StepSeconds(1);
    d = engine::Vec3::Distance(pet->transform().position(), followPoint()->position());
    EXPECT_LE(d, 2.f);
    // The lower bound shows that the pet stops right at the limit and does not slide on towards
    // the point.
    EXPECT_GT(d, 1.9f);
    EXPECT_FALSE(Walking(pet));
}

TEST_F(MonsterCare, FromARaisedCouchThePetJumpsDownBeforeFollowing) {
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    engine::Transform* low = pet->transform().parent();
    // A shelf couch 2 above the room with its landing point in front, as the first child.
    engine::GameObject* shelf = engine::GameObject::Create("Shelf");
    shelf->transform().SetParent(low->parent(), false);
    shelf->transform().SetLocalPosition(low->localPosition() + engine::Vector3(0, 2, 0));
    engine::GameObject* landing = engine::GameObject::Create("Landing");
    landing->transform().SetParent(&shelf->transform(), false);
    // Two down cancels the shelf's height, so the landing is level with the low couch and one unit
    // in front of it.
    landing->transform().SetLocalPosition({0, -2, 1});
    // Attached after the landing point, which therefore stays the first child. Keeping the local
    // position moves the pet up onto the shelf along with its new parent.
    pet->transform().SetParent(&shelf->transform(), false);
    pet->GoHome();
    pet->FollowPlayer();
    EXPECT_NE(pet->state(), MonsterState::Walk) << "still in the air";
    StepSeconds(0.25);
    // At 0.25 s the pet must still be more than half a unit above the landing; by 0.55 s the jump
    // is over, and only then does the walk begin.
    EXPECT_GT(pet->transform().position().y, landing->transform().position().y + 0.5f);
    StepSeconds(0.3);
    EXPECT_EQ(pet->state(), MonsterState::Walk);
    EXPECT_EQ(pet->target.get(), followPoint());

    // From a low couch it follows at once.
    pet->transform().SetParent(low, false);
    // Seated again first, so that the second call starts from the couch and not from the walk that
    // is still going on.
    pet->GoHome();
    pet->FollowPlayer();
    EXPECT_EQ(pet->state(), MonsterState::Walk);
}

TEST_F(MonsterCare, PettingAndTheEvolutionAnimation) {
    ADataManager::SetInt("MONSTER_LOVE0", 10);
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    float s = pet->GetScale();
    int energy = pet->energy();
    pet->Petting();
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LOVE0", 0), 12);
    EXPECT_EQ(pet->energy(), energy - 5);
    StepSeconds(0.4);
    EXPECT_LT(pet->transform().localScale().y, 0.9f * s) << "squashed while wiggling";
    StepSeconds(0.7);
    // 0.4 + 0.7 = 1.1 s after the petting the wiggle is over and the height is back.
    EXPECT_NEAR(pet->transform().localScale().y, s, 1e-4);

    int calls = 0;
    // Six loops of 0.35 s last 2.1 s, so the callback is still due at 2.0 s and has come once by
    // 2.15 s. The target of twice the scale is reached only on the way and is not kept.
    pet->EvolveAnimation([&calls] { ++calls; }, 2 * s);
    StepSeconds(2.0);
    EXPECT_EQ(calls, 0) << "six loops of 0.35 s";
    StepSeconds(0.15);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(pet->transform().localScale().x, s, 1e-3)
        << "an even number of yoyo loops ends where it began";
    for (const engine::Color& c : pet->GetColors())
        EXPECT_NEAR(c.r, 0.5f, 1e-3);
}

TEST_F(MonsterCare, TheCookieWalkGoesToTheFollowPointAndComesBack) {
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    engine::NavMeshAgent* agent = pet->agent();
    ASSERT_NE(agent, nullptr);
    pet->FollowPlayer();
    agent->SetEnabled(true);
    // The agent is switched on and placed where the pet stands before the walk, since it can take
    // a destination only while it is active on the walkable ground.
    agent->Warp(pet->transform().position());
    engine::Vector3 stand = pet->transform().position();
    followPoint()->SetPosition(stand + engine::Vector3(1.5f, 0, 0));
    pet->GoEatCookie();
    EXPECT_TRUE(Walking(pet));
    EXPECT_NEAR(engine::Vec3::Distance(agent->destination(), followPoint()->position()), 0, 0.3f);
    // The turn back falls between 1.2 and 1.3 s: the destination is still away from the stand at
    // the first check and back at it by the second. The wider margins leave room for goals being
    // moved onto the walkable ground.
    StepSeconds(1.2);
    EXPECT_GT(engine::Vec3::Distance(agent->destination(), stand), 0.5f);
    StepSeconds(0.1);
    EXPECT_NEAR(engine::Vec3::Distance(agent->destination(), stand), 0, 0.3f);
}

TEST_F(MonsterCare, TheNurseryWalkInThenRoamingEarnsTwoXpASecond) {
    // A second, higher team member so the nursery monster may level.
    ADataManager::SetArray<int>("MONSTER_TEAM", {0, 2});
    ADataManager::SetInt("MONSTER_LEVEL2", 9);
    ADataManager::SetInt("MONSTER_LEVEL0", 3);
    // Loaded directly because Pet expects a team of exactly one.
    LoadGame();
    Monster* pet = player()->team()[0];
    engine::Vector3 at = pet->transform().position() + engine::Vector3(0, 0, 2);
    engine::GameObject* a = engine::GameObject::Create("CornerA");
    engine::GameObject* b = engine::GameObject::Create("CornerB");
    a->transform().SetPosition(at + engine::Vector3(-1, 0, -1));
    b->transform().SetPosition(at + engine::Vector3(1, 0, 1));
    pet->GoNursery({&a->transform(), &b->transform()}, at);
    EXPECT_TRUE(pet->isNursery());
    EXPECT_EQ(pet->state(), MonsterState::None);
    // The walk in is over within 0.55 s, and only then does the state change to Walk with a first
    // goal of its own.
    StepSeconds(0.55);
    ASSERT_EQ(pet->state(), MonsterState::Walk);
    ASSERT_TRUE(pet->agent() && pet->agent()->enabled());
    engine::Vector3 goal = pet->agent()->destination();
    // The corners lie one unit either side of the entry point, so a goal picked between them stays
    // in that square; the extra 0.001 absorbs rounding.
    EXPECT_GE(goal.x, at.x - 1.001f);
    EXPECT_LE(goal.x, at.x + 1.001f);
    EXPECT_GE(goal.z, at.z - 1.001f);
    EXPECT_LE(goal.z, at.z + 1.001f);
    if (!pet->agent()->isOnNavMesh()) GTEST_SKIP() << "the home room has no walkable ground here";
    float xp = pet->xp();
    StepSeconds(5);
    // Five seconds at two a second make 10, which is added to the experience the pet already had
    // when roaming began.
    EXPECT_NEAR(pet->xp() - xp, 10, 0.2f);
}

// An orb touched while no pet walks with the player stays where it lies; with a pet it gives experience.
TEST_F(MonsterCare, AnExperienceOrbWaitsForAPetToTakeIt) {
    Monster* pet = Pet();
    ASSERT_NE(pet, nullptr);
    ASSERT_FALSE(player()->selectedMonster);
    auto* orb =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Templates/XpDroppable"),
                            engine::Vector3(0, 1, 10), engine::Quaternion(1, 0, 0, 0), game()->trash.get());
    Step();
    auto* droppable = orb->GetComponent<Mirafen::Droppable>();
    auto* body = player()->GetComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    // Level and experience are joined into one number, so a level-up does not look like a loss:
    // level 1 with 0 gives 100, level 2 with 0 gives 200.
    auto progress = [pet] { return pet->level() * 100 + pet->xp(); };
    float before = progress();
    // The touch is called by hand with the player's collider, so the orb can lie 10 units away and
    // no physics step has to find the contact.
    droppable->OnTriggerEnter(*body);
    EXPECT_TRUE(orb->activeSelf());
    EXPECT_EQ(log().Count("the experience orb stays"), 1);
    EXPECT_FLOAT_EQ(progress(), before);

    // The one thing changed between the two touches, so the different result comes from the pet
    // being selected. The first touch gave nothing, which is why before still serves as the
    // starting value.
    player()->selectedMonster = pet;
    droppable->OnTriggerEnter(*body);
    EXPECT_FALSE(orb->activeSelf());
    EXPECT_FLOAT_EQ(progress(), before + 100) << "an orb of a level-1 pet is worth one level";
}

}  // namespace
}  // namespace game_test
