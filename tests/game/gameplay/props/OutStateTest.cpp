/*
 * Checks what the player can do outdoors: aim with the centre of the screen, open the matching
 * prompt, break a box, start a fight, walk home and enter an arena. The fixture puts the player in
 * the out state high above the map, and helpers place objects on the camera's forward ray. A few
 * frames then let the state pick its target and show or hide the prompts. The tests read the
 * prompts, the remembered target and the current player state, which is null while a clash or the
 * way home is under way.
 */
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Article.h"
#include "game/gameplay/props/Box.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuAgro.h"
#include "game/menus/MenuArena.h"
#include "game/menus/MenuArticle.h"
#include "game/menus/MenuBox.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuOut.h"
#include "game/menus/MenuQuests.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Monster;
using Mirafen::MonsterState;
using Mirafen::Player;
using Mirafen::PlayerOutState;
using Mirafen::Loomkit::ADataManager;

// Drags up to 0.01 of the screen height give nothing and 0.085 gives the full stick, with a
// straight line in between. For 0.0475 that is (0.0475 - 0.01) / (0.085 - 0.01) = 0.5. Longer
// drags stay at 1, and downward drags mirror this with a minus sign.
TEST(OutStateStick, AVerticalDragIsAJoystickWithADeadZone) {
    struct Case {
        float fraction;  // of the screen height, up positive
        float stick;
    };
    for (Case c : {Case{0, 0}, Case{0.01f, 0}, Case{-0.01f, 0}, Case{0.0475f, 0.5f}, Case{0.085f, 1},
                   Case{0.5f, 1}, Case{-0.0475f, -0.5f}, Case{-0.2f, -1}})
        EXPECT_NEAR(PlayerOutState::Stick(c.fraction), c.stick, 1e-5) << c.fraction;
}

// Outdoors with the pet, the player lifted high above the map so that only what a test places is in sight.
class OutState : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The team is saved before loading because the lines below take its first member as the
        // pet.
        ADataManager::SetArray<int>("MONSTER_TEAM", {0});
        LoadGame();
        game()->SetState(Mirafen::Game::States::Playing);
        Player* p = player();
        // The pet is chosen before the switch to the out state, so the state already finds it when
        // it is entered.
        p->selectedMonster = p->team()[0];
        p->transform().SetPosition({0, 120, 0});
        p->stateManager->SwitchState(out());
        Step();
    }
    Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    PlayerOutState* out() const { return player()->stateManager->outState.get(); }
    Mirafen::MenuGame* hud() const { return game()->menuGame.get(); }
    engine::Transform& view() const { return engine::Camera::main()->transform(); }
    // Puts a template's object so that the centre ray meets its collider's middle `distance` ahead.
    engine::GameObject* Ahead(const std::string& path, float distance, float colliderHeight) {
        // The ray point is lowered by the height of the collider's middle above the object's
        // origin. For a box with 0.5 the origin lies half a unit under the ray, and the ray meets
        // the middle of the box.
        engine::Vector3 at =
            view().position() + view().forward() * distance - engine::Vector3(0, colliderHeight, 0);
        return engine::Instantiate(engine::Resources::Load<engine::Template>(path), at,
                                   engine::Quaternion(1, 0, 0, 0), &game()->map->transform());
    }
    // Stands a level 3 wild enemy on the centre ray. The 0.6 plays the part of colliderHeight in
    // Ahead.
    Monster* Wild(float distance) {
        const Mirafen::MonsterAdopt* species = game()->menuAdopt->Find(4);
        engine::Vector3 at = view().position() + view().forward() * distance - engine::Vector3(0, 0.6f, 0);
        engine::GameObject* go = engine::Instantiate(species->monster, at, engine::Quaternion(1, 0, 0, 0),
                                                     &game()->map->transform());
        Monster* m = go->GetComponent<Monster>();
        m->isWild = true;
        m->isEnemy = true;
        m->isStatic = true;
        m->SetLevel(3);
        return m;
    }
};

TEST_F(OutState, TheCentreOpensThePromptOfWhatItAimsAtWithinReach) {
    struct Case {
        const char* what;
        float distance;
        bool agro, box, article;
    };
    // The box is in reach at 7.4 and out of reach at 9, so the limit lies between them. The last
    // row places nothing and shows that no prompt opens on its own.
    const Case cases[] = {
        {"box", 5, false, true, false},  {"box", 7.4f, false, true, false},
        {"box", 9, false, false, false}, {"article", 4, false, false, true},
        {"wild", 5, true, false, false}, {"nothing", 0, false, false, false},
    };
    for (const Case& c : cases) {
        std::string what = c.what;
        engine::GameObject* placed = nullptr;
        if (what == "box") placed = Ahead("World/Box", c.distance, 0.5f);
        if (what == "article") placed = Ahead("World/Article0", c.distance, 0.4f);
        if (what == "wild") placed = &Wild(c.distance)->gameObject();
        Step(2);
        EXPECT_EQ(hud()->menuAgro->isShown(), c.agro) << what << " at " << c.distance;
        EXPECT_EQ(hud()->menuBox->isShown(), c.box) << what << " at " << c.distance;
        EXPECT_EQ(hud()->menuArticle->isShown(), c.article) << what << " at " << c.distance;
        if (c.box) {
            EXPECT_EQ(hud()->menuBox->selectedBox(), placed->GetComponent<Mirafen::Box>());
        }
        if (c.article) {
            EXPECT_EQ(hud()->menuArticle->selectedArticle(), placed->GetComponent<Mirafen::Article>());
        }
        if (c.agro) {
            EXPECT_EQ(hud()->menuAgro->selectedEnemy(), placed->GetComponent<Monster>());
        }
        bool aimed = c.agro || c.box || c.article;
        // The outline target must agree with the prompts: set when one of the three is open, null
        // otherwise.
        EXPECT_EQ(out()->currentTargetSelection.get() != nullptr, aimed) << what;
        // The object is removed at once, so the following two frames already aim at empty space.
        // In the row without an object there is nothing to remove.
        if (placed) {
            // Looking away from it closes every prompt and lets go of the outline.
            engine::DestroyImmediate(placed);
            Step(2);
        }
        EXPECT_FALSE(hud()->menuAgro->isShown() || hud()->menuBox->isShown() ||
                     hud()->menuArticle->isShown());
        EXPECT_EQ(out()->currentTargetSelection.get(), nullptr);
    }
}

// Aiming at a pair's monster (a child of the pair) opens the fight prompt for the pair; a beaten pair opens
// none.
TEST_F(OutState, APairsMonsterOpensThePromptForThePairUnlessItIsBeaten) {
    for (bool alive : {true, false}) {
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load<engine::Template>("World/Pair"), view().position(),
                                engine::Quaternion(1, 0, 0, 0), &game()->map->transform());
        Mirafen::Duo* duo = go->GetComponent<Mirafen::Duo>();
        ASSERT_NE(duo, nullptr);
        duo->isStatic = true;
        // The pair's monster is read after one frame has run, and the test stops if there still is
        // none.
        Step();
        Monster* m = duo->monster.get();
        ASSERT_NE(m, nullptr);
        duo->isAlive = alive;
        // The trainer out of the way, the monster 4 ahead.
        if (duo->trainer)
            duo->trainer->transform().SetPosition(view().position() + engine::Vector3(0, 30, 0));
        // Only the monster is put on the ray, while the pair itself stays at the camera. The
        // prompt therefore has to get from the child it hit to the pair above it.
        m->transform().SetPosition(view().position() + view().forward() * 4.f - engine::Vector3(0, 0.6f, 0));
        Step(2);
        EXPECT_EQ(hud()->menuAgro->isShown(), alive) << alive;
        if (alive) {
            EXPECT_EQ(hud()->menuAgro->selectedDuo(), duo);
            EXPECT_EQ(out()->currentDuoSelection.get(), duo);
        }
        engine::DestroyImmediate(go);
        Step(2);
        EXPECT_FALSE(hud()->menuAgro->isShown());
    }
}

TEST_F(OutState, BreakingTheAimedBoxClosesItsPromptAndCountsForTheBoxQuest) {
    auto* menuQuests = game()->menuQuests.get();
    ASSERT_NE(menuQuests, nullptr);
    int raised = 0;
    // The listener holds a reference to the local counter, so the quest event must not fire after
    // this test has returned.
    menuQuests->GetQuestEvent("Box").action.Add([&raised] { ++raised; });
    engine::GameObject* box = Ahead("World/Box", 4, 0.5f);
    Step(2);
    ASSERT_TRUE(hud()->menuBox->isShown());
    // The click is checked without a frame in between: the box is broken, the prompt closed and
    // the quest raised within the call.
    hud()->menuBox->bBreak->onClick.Invoke();
    EXPECT_TRUE(box->GetComponent<Mirafen::Box>()->broken());
    EXPECT_FALSE(hud()->menuBox->isShown());
    EXPECT_EQ(raised, 1);
    Step(2);
    EXPECT_FALSE(hud()->menuBox->isShown()) << "a broken box is no longer aimed at";
    // Break with no box remembered still counts.
    hud()->menuBox->Deactivate();
    // The prompt was deactivated just before, so there is no box to break, yet the quest count
    // still goes from 1 to 2.
    hud()->menuBox->bBreak->onClick.Invoke();
    EXPECT_EQ(raised, 2);
}

// The clash: slow motion down to 0.15 over one second of its own slowed clock (about 80 frames at 60 fps),
// the centre pick and the drags off meanwhile, then both monsters in the fight.
TEST_F(OutState, AgroRampsTheTimeScaleDownThenStagesTheClash) {
    Monster* wild = Wild(5);
    Step(2);
    ASSERT_TRUE(hud()->menuAgro->isShown());
    // Taken before the clash so the same pet can be checked at the end.
    Monster* pet = player()->selectedMonster.get();
    out()->Agro(wild);
    EXPECT_FALSE(hud()->menuAgro->isShown());
    EXPECT_FALSE(out()->_canTarget);
    EXPECT_FALSE(hud()->menuOut->isShown());
    // No player state is current while the clash is being staged, so neither out nor home logic
    // runs for the player.
    EXPECT_EQ(player()->stateManager->current(), nullptr);
    ASSERT_NE(game()->map->fightingArea, nullptr);
    EXPECT_TRUE(game()->map->fightingArea->gameObject().activeSelf());
    int frames = 0;
    float lowest = 1;
    // The limit of 200 frames ends the loop if the fight does not start; the frame check below
    // then fails instead of the test hanging.
    while (wild->state() != MonsterState::Fight && frames < 200) {
        Step();
        ++frames;
        lowest = std::min(lowest, engine::Time::timeScale());
    }
    // 80 frames at 60 fps are about 1.33 real seconds for one second of slowed time. The ramp
    // therefore runs on the scaled clock; on the real clock it would take 60 frames.
    EXPECT_NEAR(frames, 80, 2);
    // The scale is sampled once a frame and may miss the exact low point, so the bound is a little
    // above 0.15.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(pet->state(), MonsterState::Fight);
    EXPECT_EQ(game()->map->fightingArea->enemy(), wild);
}

TEST_F(OutState, TheWayHomeSeatsThePetAtOnceAndEntersHomeAfterTwoSeconds) {
    Monster* pet = player()->selectedMonster.get();
    // The couch is the pet's parent while it sits at home. It is remembered here because the pet
    // is sent off to follow the player on the next line.
    engine::Transform* couch = pet->transform().parent();
    pet->FollowPlayer();
    out()->GoHome();
    EXPECT_EQ(player()->stateManager->current(), nullptr);
    EXPECT_EQ(pet->state(), MonsterState::None);
    EXPECT_EQ(pet->transform().parent(), couch);
    // A local position of zero means the pet sits exactly on the couch spot, with no walk back.
    EXPECT_NEAR(engine::Vec3::Magnitude(pet->transform().localPosition()), 0, 1e-5);
    // The two waits lie on either side of two seconds: at 1.9 no state is current yet, at 2.1 the
    // home state is.
    StepSeconds(1.9);
    EXPECT_EQ(player()->stateManager->current(), nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(player()->stateManager->current(), player()->stateManager->homeState.get());
    // Coming home also lets go of the pet, so a new trip has to choose one again.
    EXPECT_FALSE(player()->selectedMonster);
}

TEST_F(OutState, GoEntersTheArenaOfTheEntranceAtOnceWithoutAnAd) {
    Mirafen::MenuArena* prompt = hud()->menuArena.get();
    ASSERT_NE(prompt, nullptr);
    prompt->arenaName = "ArenamWoodm";
    prompt->SetElement(Mirafen::Elements::Wood);
    prompt->Display();
    // Makes sure the map is not an arena to begin with, or the check after the click would prove
    // nothing.
    ASSERT_FALSE(game()->map->isArena());
    // No frame is stepped after the click, so the arena has to be entered and the prompt closed
    // within the call itself.
    prompt->bGo->onClick.Invoke();
    EXPECT_TRUE(game()->map->isArena());
    EXPECT_FALSE(prompt->isShown());
}

}  // namespace
}  // namespace game_test
