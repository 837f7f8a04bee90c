/*
 * Loads the game scene and drives it by setting states, pressing buttons and calling menus
 * directly, then checks which screens show, what the player holds and what is saved. Cases that
 * depend on saved values write them through ADataManager before LoadGame, since loading is what
 * picks them up. Loops that load the game more than once call RecreateWorld between loads, so that
 * no pass inherits the scene of the one before. After a state change or a press, most checks wait
 * for a Step, which lets the scene take the change in.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuLose.h"
#include "game/menus/MenuMinimap.h"
#include "game/menus/MenuOut.h"
#include "game/menus/MenuWin.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/services/MFRatePopup.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Game;
using States = Game::States;
using Mirafen::Loomkit::ADataManager;

class Menus : public GameSceneFixture {
protected:
    // Looked up on each call instead of being kept, because a test may load the game several
    // times.
    Mirafen::Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    // The screens showing now, by name, in the canvas' order.
    std::vector<std::string> Showing() const {
        // The result follows the order of the names below, so expected lists must use that order
        // too. A screen that is not named here goes unnoticed. A missing object is skipped, and an
        // active one under an inactive parent does not count as showing.
        std::vector<std::string> out;
        for (const char* name : {"MenuHome", "MenuGame", "MenuAdopt", "MenuLose", "MenuWin", "MenuFight"})
            if (engine::GameObject* go = Find("Canvas/" + std::string(name)); go && go->activeInHierarchy())
                out.push_back(name);
        return out;
    }
    // The fatal assertions leave only this helper, not the test that called it, so the lines after
    // a failed press still run. The first Step gives a screen that was just opened a frame to
    // become active; the second lets the click take effect.
    void Press(const std::string& path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        Step();
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        go->GetComponent<engine::ui::Button>()->Press();
        Step();
    }
};

TEST_F(Menus, EachStateShowsItsScreen) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    ADataManager::SetFloat("ADOPT", 0);
    LoadGame();
    EXPECT_EQ(Showing(), std::vector<std::string>{"MenuHome"});
    struct Step {
        States state;
        std::vector<std::string> screens;
    };
    // All rows run on one loaded game, so each also checks that the screen of the row before has
    // closed. Win expects the HUD alone: setting that state does not bring up MenuWin by itself.
    for (const Step& s : {Step{States::Playing, {"MenuGame"}}, Step{States::Adopt, {"MenuAdopt"}},
                          Step{States::Playing, {"MenuGame"}}, Step{States::Lose, {"MenuLose"}},
                          Step{States::Home, {"MenuHome"}}, Step{States::Playing, {"MenuGame"}},
                          Step{States::Win, {"MenuGame"}}}) {
        game()->SetState(s.state);
        // The local struct Step hides the fixture's method of that name, hence the explicit this.
        this->Step();
        EXPECT_EQ(Showing(), s.screens) << static_cast<int>(s.state);
    }
}

// Play opens adoption only for the first launch's seeded value, exactly one.
TEST_F(Menus, PlayOpensAdoptionOnlyAtExactlyOne) {
    struct Case {
        bool saved;
        float value;
        States expected;
    };
    // The first row saves nothing, so its value is unused and adoption opens from what the launch
    // seeds. The 1.05 and 2 rows show that the test is for equality, not for "at least one".
    for (Case c :
         {Case{false, 0, States::Adopt}, Case{true, 1.0f, States::Adopt}, Case{true, 1.05f, States::Playing},
          Case{true, 2.0f, States::Playing}, Case{true, 0, States::Playing}}) {
        // Wipes what the previous case saved, including anything written during its load or press.
        ADataManager::DeleteAll(true);
        ADataManager::SetArray<int>("MONSTER_TEAM", {0});
        if (c.saved) ADataManager::SetFloat("ADOPT", c.value);
        LoadGame();
        Press("Canvas/MenuHome/bPlay");
        EXPECT_EQ(game()->state(), c.expected) << c.saved << " " << c.value;
        RecreateWorld();
    }
}

TEST_F(Menus, BackFromTheHudRebuildsTheMapUnderTheTitle) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0, 4});
    // Any value other than one will do here: it makes Play go straight to Playing instead of to
    // adoption.
    ADataManager::SetFloat("ADOPT", 0.35f);
    LoadGame();
    Press("Canvas/MenuHome/bPlay");
    ASSERT_EQ(game()->state(), States::Playing);
    // Kept only for comparing addresses. Going back replaces the map, so this pointer must not be
    // dereferenced afterwards.
    Mirafen::Map* before = game()->map.get();
    Press("Canvas/MenuGame/bBack");
    EXPECT_EQ(game()->state(), States::Home);
    EXPECT_EQ(Showing(), std::vector<std::string>{"MenuHome"});
    ASSERT_NE(game()->map.get(), nullptr);
    EXPECT_NE(game()->map.get(), before);
    EXPECT_EQ(player()->team().size(), 2u);
    // The default of -1 tells a missing key from a stored value.
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.35f);
}

TEST_F(Menus, LoseTakesMoneyAndRetryReturnsToTheTitle) {
    ADataManager::SetInt("MONEY", 10);
    LoadGame();
    auto& random = ScriptRandom();
    // Scripted after loading, so that draws made by the load cannot use the value up. Lose draws
    // 40 against 10 owned: the money stops at 0 instead of -30, while the label still shows the
    // full 40.
    random.Push(40);
    game()->SetState(States::Playing);
    game()->Lose();
    EXPECT_EQ(player()->money(), 0);
    EXPECT_EQ(ADataManager::GetInt("MONEY", -1), 0);
    EXPECT_EQ(game()->menuLose->tMoneyLosed->text(), "40");
    // The rebuilt map's pairs draw as they start: those draws are not under test.
    engine::Random::SetSource(nullptr);
    Press("Canvas/MenuLose/bRetry");
    EXPECT_EQ(game()->state(), States::Home);
}

TEST_F(Menus, LegendaryButtonHidesOnlyWithAllThreeLegendaries) {
    struct Case {
        std::vector<int> team;
        bool shown;
    };
    // Species 56, 57 and 58 must all be present, in any order and among others. The last row has
    // three members but only two distinct species, so a duplicate does not stand in for the
    // missing one.
    for (const Case& c :
         {Case{{}, true}, Case{{56, 57}, true}, Case{{58, 0, 57, 56}, false}, Case{{56, 56, 57}, true}}) {
        ADataManager::SetArray<int>("MONSTER_TEAM", c.team);
        ADataManager::SetFloat("ADOPT", 0);
        LoadGame();
        game()->SetState(States::Playing);
        Step();
        game()->menuGame->ShowAdoptButton();
        // The button's parent is the object that gets switched, so its flag is the one to read.
        EXPECT_EQ(game()->menuGame->bAdoptLegendary->transform().parent()->gameObject().activeSelf(), c.shown)
            << c.team.size();
        RecreateWorld();
    }
}

TEST_F(Menus, RatingRequestFromLevelFiveAndItsReward) {
    for (int level : {4, 5}) {
        ADataManager::SetInt(Mirafen::DataManager::LEVEL, level);
        ADataManager::DeleteKey("RATE_POPUP_SHOWN1");
        LoadGame();
        game()->SetState(States::Playing);
        Step();
        EXPECT_EQ(game()->menuGame->ratePopup->gameObject().activeSelf(), level >= 5) << level;
        RecreateWorld();
    }
    // Level 5 is still saved from the last pass of the loop.
    LoadGame();
    game()->SetState(States::Playing);
    Step();
    int money = player()->money();
    // The popup's outcome is raised directly: false pays nothing, true pays 100 and saves the new
    // total at once.
    game()->menuGame->ratePopup->onComplete.Invoke(false);
    EXPECT_EQ(player()->money(), money);
    game()->menuGame->ratePopup->onComplete.Invoke(true);
    EXPECT_EQ(player()->money(), money + 100);
    EXPECT_EQ(ADataManager::GetInt("MONEY", 0), money + 100);
}

TEST_F(Menus, ElementButtonTogglesItsTab) {
    LoadGame();
    game()->SetState(States::Playing);
    Step();
    engine::GameObject* tab = game()->menuGame->elementTab.get();
    // The starting state is recorded, not assumed; two presses must lead back to it.
    bool first = tab->activeSelf();
    Press("Canvas/MenuGame/bElement");
    EXPECT_NE(tab->activeSelf(), first);
    Press("Canvas/MenuGame/bElement");
    EXPECT_EQ(tab->activeSelf(), first);
}

TEST_F(Menus, OutdoorMoneyFollowsEveryChange) {
    LoadGame();
    game()->SetState(States::Playing);
    Step();
    Mirafen::MenuOut* out = game()->menuGame->menuOut.get();
    out->gameObject().SetActive(true);
    player()->SetMoney(30);
    out->gameObject().SetActive(false);
    // Changed while the panel is inactive, and the label is read before it is shown again, so the
    // update cannot come from reactivation.
    player()->SetMoney(45);
    EXPECT_EQ(out->tMoney->text(), "45") << "rewritten while hidden";
    out->gameObject().SetActive(true);
    EXPECT_EQ(out->tMoney->text(), "45");
    EXPECT_TRUE(out->money->activeSelf());
}

TEST_F(Menus, MinimapPlacesIconsAndDropsThoseOfGoneObjects) {
    LoadGame();
    game()->SetState(States::Playing);
    Step();
    Mirafen::MenuMinimap* map = game()->menuGame->menuMinimap.get();
    map->Display();
    Step();
    // With both extents at 100, x = 25 lands at 25/100 of the width, a quarter, and z = -50 at
    // -50/100 of the height. World z becomes the icon's vertical axis, and the offsets are taken
    // off before comparing.
    map->_maXW = 100;
    map->_maxYW = 100;
    float width = map->minimapRect->rect().width;
    engine::GameObject* near = engine::GameObject::Create("Marker", &game()->trash.get()->transform());
    near->transform().SetPosition({25, 0, -50});
    map->AddToMap(&near->transform(), 0, {0, 0, 1, 1});
    // Registering the same transform twice must keep one entry; otherwise destroying it would
    // lower the count by two below.
    map->AddToMap(&near->transform(), 0, {0, 0, 1, 1});
    Step();
    engine::ui::RectTransform* icon = map->IconOf(&near->transform());
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->anchoredPosition().x - map->offsetX, width / 4, 1e-3);
    EXPECT_NEAR(icon->anchoredPosition().y - map->offestY, -map->minimapRect->rect().height / 2, 1e-3);
    size_t registered = map->count();

    // The player cannot walk while the map is open, and can again once it closes.
    auto* out = player()->stateManager->outState.get();
    EXPECT_FALSE(out->canMove);
    // A null target must leave the count alone. The marker is then destroyed without being
    // unregistered, and the map has to drop its entry on the next Step.
    map->RemoveFromMap(nullptr);
    engine::DestroyImmediate(near);
    Step();
    EXPECT_EQ(map->count(), registered - 1);
    map->Hide();
    EXPECT_TRUE(out->canMove);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

class AdoptValue : public GameSceneFixture {};

// The first launch seeds one adoption; a saved value the game never writes is logged and read as none.
TEST_F(AdoptValue, FirstLaunchSeedsOneAndGarbageReadsAsNone) {
    Mirafen::Loomkit::ADataManager::DeleteAll(true);
    LoadGame();
    EXPECT_FLOAT_EQ(Mirafen::Loomkit::ADataManager::GetFloat("ADOPT", -1), 1.f);
    for (float bad : {-3.f, 1e30f}) {
        RecreateWorld();
        Mirafen::Loomkit::ADataManager::SetFloat("ADOPT", bad);
        // Cleared before loading, so that the count covers this value's load only.
        log().Clear();
        LoadGame();
        EXPECT_FLOAT_EQ(game()->menuAdopt->adoptValue(), 0.f) << bad;
        EXPECT_GE(log().Count("saved ADOPT"), 1) << bad;
        // Growth starts from the repaired 0, not from the bad saved number, so one increase gives
        // 0.35.
        game()->menuAdopt->InscreaseAdoptValue();
        EXPECT_NEAR(game()->menuAdopt->adoptValue(), 0.35f, 1e-5);
    }
    // Text under a key that is read as a float must not keep the game from reaching the title.
    Mirafen::Loomkit::ADataManager::SetString("ADOPT", "lots");
    RecreateWorld();
    LoadGame();
    EXPECT_EQ(game()->state(), Mirafen::Game::States::Home);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

class FirstLaunch : public GameSceneFixture {};

// A fresh install: Play opens adoption, a pick seats the species and spends the seeded adoption.
TEST_F(FirstLaunch, PlayLeadsToAdoptionAndAPickJoinsTheTeam) {
    Mirafen::Loomkit::ADataManager::DeleteAll(true);
    LoadGame();
    Find("Canvas/MenuHome/bPlay")->GetComponent<engine::ui::Button>()->Press();
    Step();
    ASSERT_EQ(game()->state(), Mirafen::Game::States::Adopt);
    Step();
    Mirafen::MenuAdopt* adopt = game()->menuAdopt.get();
    ASSERT_EQ(adopt->offer().size(), 5u);
    EXPECT_FALSE(adopt->bBack->gameObject().activeSelf()) << "no way back without a team";
    // Read before the press; the offer is not fixed by the test, so the expected save is built
    // from whatever species came first.
    int species = adopt->offer()[0];
    engine::Transform* first = adopt->content->Find("Offer0");
    ASSERT_NE(first, nullptr);
    first->gameObject().GetComponent<engine::ui::Button>()->Press();
    // The pick, the egg's hatch clip, the growth and the wait before the hatchling joins the team.
    StepSeconds(0.25 + 2.0 + 0.75 + 2.0 + 0.1);
    EXPECT_EQ(game()->state(), Mirafen::Game::States::Playing);
    // The team is saved as a bracketed list, so species 7 alone would read "[7]".
    EXPECT_EQ(Mirafen::Loomkit::ADataManager::GetString("MONSTER_TEAM", ""),
              "[" + std::to_string(species) + "]");
    EXPECT_FLOAT_EQ(Mirafen::Loomkit::ADataManager::GetFloat("ADOPT", -1), 0.f);
    EXPECT_EQ(Mirafen::Loomkit::MFBehaviour::PLAYER->team().size(), 1u);
}

}  // namespace
}  // namespace game_test
