#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "tests/game/gameplay/player/HomeFixture.h"

namespace game_test {
namespace {

using Mirafen::Game;
using Mirafen::Loomkit::ADataManager;

class HomeStateTest : public HomeFixture {
protected:
    // The time of a clip event, as the hands' animation data gives it.
    float EventTime(const std::string& clip, const std::string& function) const {
        const engine::AnimatorController* c = player()->animator->controller();
        for (const auto& state : c->states)
            if (state.clip && state.clip->name == clip)
                for (const auto& e : state.clip->events)
                    if (e.function == function) return e.time;
        ADD_FAILURE() << "no event " << function << " in " << clip;
        return 0;
    }
    // Steps until `seconds` after `start` (the world's game time), frame by frame.
    void StepUntil(double start, double seconds) {
        while (engine::Time::time() < start + seconds)
            Step();
    }
    int CandiesOnTheHand() const { return home()->candySpot->childCount(); }
    // Knocked out from the start, with that much of the refill left.
    static void SeedKnockedOut(int species, float regenTime) {
        ADataManager::SetBool(std::to_string(species) + Monster::DEAD, true);
        ADataManager::SetFloat(Mirafen::DataManager::MONSTER_HEAL + std::to_string(species), regenTime);
    }
    engine::sdk::AdMediation& ads() { return engine::sdk::AdMediation::Get(); }
};

// Aiming at a pet outlines it and opens its panel; looking away closes it and lets the pet go.
TEST_F(HomeStateTest, AimingAtAPetOpensItsPanel) {
    PlayAtHome({0, 2});
    AimAt(member(1));
    EXPECT_TRUE(pet()->isShown());
    EXPECT_EQ(pet()->monster.get(), member(1));
    AimAt(member(0));
    EXPECT_EQ(pet()->monster.get(), member(0));
    AimAway();
    EXPECT_EQ(home()->currentMonster(), nullptr);
    EXPECT_FALSE(pet()->isShown());
}

// The candy button throws only with a candy in stock. The throw clip's first event puts a candy in the hand,
// its second sends it to the pet's mouth, and the pet eats it when it lands half a second later.
TEST_F(HomeStateTest, CandyThrowFollowsTheClipEvents) {
    ADataManager::SetInt("CANDIES", 0);
    PlayAtHome({0});
    Monster* m = member(0);
    AimAt(m);
    pet()->bCandy->onClick.Invoke();
    StepSeconds(1.5);
    EXPECT_EQ(player()->candies(), 0);
    EXPECT_EQ(CandiesOnTheHand(), 0) << "thrown without a candy";

    player()->SetCandies(1);
    int level = m->level();
    float create = EventTime("ThrowCandy", "CreateCandy"), drop = EventTime("ThrowCandy", "DropCandy");
    ASSERT_LT(create, drop);
    pet()->bCandy->onClick.Invoke();
    EXPECT_EQ(player()->candies(), 0);
    EXPECT_FALSE(pet()->bCandy->interactable()) << "the candy button cools down";
    double start = engine::Time::time();
    Step();  // the animator takes the trigger on its next update
    StepUntil(start, create - 2 * kFrame);
    EXPECT_EQ(CandiesOnTheHand(), 0) << "the candy shows before its clip event";
    StepUntil(start, create + 3 * kFrame);
    ASSERT_EQ(CandiesOnTheHand(), 1);
    ASSERT_NE(home()->candy(), nullptr);
    StepUntil(start, drop - 2 * kFrame);
    EXPECT_LT(engine::Vec3::Distance(home()->candy()->position(), home()->candySpot->position()), 0.01f)
        << "the candy slipped out of the hand";
    StepUntil(start, drop + 3 * kFrame);
    EXPECT_EQ(CandiesOnTheHand(), 0) << "the candy left the hand";
    ASSERT_NE(home()->candy(), nullptr);
    EXPECT_EQ(home()->candy()->parent(), game()->trash.get());
    EXPECT_EQ(m->level(), level) << "eaten before it landed";
    StepSeconds(0.6);
    EXPECT_EQ(home()->candy(), nullptr);
    EXPECT_EQ(m->level(), level + 1) << "a candy is a level's worth of experience";
    EXPECT_TRUE(player()->animator->GetBool("Both"));
    StepSeconds(1.0);
    EXPECT_TRUE(pet()->bCandy->interactable());
}

// Looking away while the candy is in the hand gives it back; the pet eats nothing.
TEST_F(HomeStateTest, LookingAwayDuringTheThrowGivesTheCandyBack) {
    ADataManager::SetInt("CANDIES", 1);
    PlayAtHome({0});
    Monster* m = member(0);
    int level = m->level();
    AimAt(m);
    pet()->bCandy->onClick.Invoke();
    double start = engine::Time::time();
    Step();
    StepUntil(start, EventTime("ThrowCandy", "CreateCandy") + 3 * kFrame);
    ASSERT_EQ(CandiesOnTheHand(), 1);
    AimAway();
    StepSeconds(1.5);
    EXPECT_EQ(player()->candies(), 1);
    EXPECT_EQ(CandiesOnTheHand(), 0);
    EXPECT_EQ(home()->candy(), nullptr);
    EXPECT_EQ(m->level(), level);
}

// Each hit of the gauge trains the aimed pet with the gauge's experience; training that leaves it at energy 3
// or below disables the button, energy 4 keeps it.
TEST_F(HomeStateTest, TrainingSpendsEnergyUntilThePetIsTired) {
    PlayAtHome({0});
    Monster* m = member(0);
    AimAt(m);
    ASSERT_EQ(m->GetEnergy(), 100);
    pet()->bTraining->onClick.Invoke();
    ASSERT_TRUE(gauge()->IsTraining()) << "the first press opens the gauge";
    EXPECT_EQ(m->GetEnergy(), 100);
    pet()->bTraining->onClick.Invoke();
    gauge()->arrow->SetLocalPosition({0, Mirafen::Training::ARROW_Y, 0});
    StepSeconds(0.6);
    EXPECT_EQ(m->GetEnergy(), 96);
    EXPECT_FLOAT_EQ(pet()->iTraining->fillAmount(), 0.96f);
    while (m->GetEnergy() > 4)
        home()->TrainMonster(1);
    EXPECT_EQ(m->GetEnergy(), 4);
    EXPECT_TRUE(pet()->bTraining->interactable());
    home()->TrainMonster(1);
    EXPECT_EQ(m->GetEnergy(), 0);
    EXPECT_FALSE(pet()->bTraining->interactable());
}

// Revive: free with a single pet or a full refill, else only through a watched rewarded ad. A revive sets the
// panel's buttons for a living pet and raises the quest event.
TEST_F(HomeStateTest, ReviveIsFreeOnlyWithOnePetOrAFullRefill) {
    struct Case {
        const char* name;
        std::vector<int> team;
        float regenTime;
        bool adWatched;
        bool revived;
    };
    for (const Case& c :
         {Case{"single pet", {0}, 150, false, true}, Case{"full refill", {0, 2}, 0, false, true},
          Case{"ad skipped", {0, 2}, 150, false, false}, Case{"ad watched", {0, 2}, 150, true, true}}) {
        SCOPED_TRACE(c.name);
        RecreateWorld();
        engine::Resources::ClearCache();
        ADataManager::DeleteAll(true);
        SeedKnockedOut(0, c.regenTime);
        PlayAtHome(c.team);
        StepSeconds(0.5);  // the ads are loaded
        int* revives = CountQuestEvent("Revive");
        Monster* m = member(0);
        AimAt(m);
        Step();  // the panel refreshes its refill gauge
        ASSERT_TRUE(m->isDead());
        EXPECT_FALSE(pet()->bGoOut->interactable());
        EXPECT_TRUE(pet()->bHealing->gameObject().activeSelf());
        ads().script().grantReward = c.adWatched;
        pet()->bHealing->onClick.Invoke();
        StepSeconds(4.0);  // a rewarded ad runs its course
        EXPECT_EQ(m->isDead(), !c.revived);
        EXPECT_EQ(*revives, c.revived ? 1 : 0);
        EXPECT_EQ(pet()->bGoOut->interactable(), c.revived);
        EXPECT_EQ(pet()->bHealing->gameObject().activeSelf(), !c.revived);
    }
}

// Evolve asks for a rewarded ad only from level 10; once watched, the next species takes the pet's couch.
TEST_F(HomeStateTest, EvolveFromLevelTenAfterARewardedAd) {
    for (int level : {9, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        RecreateWorld();
        engine::Resources::ClearCache();
        ADataManager::DeleteAll(true);
        PlayAtHome({2, 0}, {{0, level}});
        StepSeconds(0.5);
        Monster* m = member(1);
        engine::Transform* couch = m->transform().parent();
        AimAt(m);
        pet()->bEvolve->onClick.Invoke();
        EXPECT_EQ(ads().isShowingFullscreenAd(), level >= 10);
        StepSeconds(10.0);  // the ad, then the evolution on its couch
        std::vector<int> species;
        for (Monster* t : player()->team())
            species.push_back(t->index);
        if (level < 10) {
            EXPECT_EQ(species, (std::vector<int>{2, 0}));
            continue;
        }
        EXPECT_EQ(species, (std::vector<int>{2, 1}));
        Monster* evolved = player()->team().back();
        EXPECT_EQ(evolved->transform().parent(), couch);
        EXPECT_EQ(evolved->level(), 10);
    }
}

// Going out: the pet follows, the panel closes, the player has no state during the walk along the map's
// path and is in the out state when it ends.
TEST_F(HomeStateTest, GoOutWalksThePathThenEntersTheOutState) {
    PlayAtHome({0}, {{0, 3}});
    StepSeconds(0.5);
    Monster* m = member(0);
    AimAt(m);
    std::vector<int> levels;
    player()->onGoOut.Add([&levels](int level) { levels.push_back(level); });
    pet()->bGoOut->onClick.Invoke();
    if (ads().isShowingFullscreenAd()) ads().CloseFullscreenAd();
    Step(2);
    EXPECT_EQ(player()->stateManager->currentState.get(), nullptr);
    EXPECT_EQ(player()->selectedMonster.get(), m);
    EXPECT_EQ(levels, (std::vector<int>{3}));
    EXPECT_FALSE(pet()->isShown());
    engine::Vector3 start = player()->transform().position();
    StepSeconds(3.5);
    EXPECT_EQ(player()->stateManager->currentState.get(), nullptr) << "out before the walk ended";
    EXPECT_GT(engine::Vec3::Distance(player()->transform().position(), start), 1.f);
    StepSeconds(1.0);
    EXPECT_EQ(player()->stateManager->currentState.get(), player()->stateManager->outState.get());

    // Back home with the pet on its couch, aiming at it opens its panel again.
    player()->selectedMonster = nullptr;
    m->GoHome();
    player()->Init();
    AimAt(m);  // the first look at home falls on that same pet
    EXPECT_TRUE(pet()->isShown());
    EXPECT_EQ(pet()->monster.get(), m);
}

// Entering Playing while a pet is aimed at shows its panel again on the next frame.
TEST_F(HomeStateTest, EnteringPlayingReopensTheAimedPetsPanel) {
    PlayAtHome({0});
    AimAt(member(0));
    pet()->Hide();
    home()->Launch(Game::States::Playing);
    EXPECT_FALSE(pet()->isShown());
    Step();
    EXPECT_TRUE(pet()->isShown());
}

}  // namespace
}  // namespace game_test
