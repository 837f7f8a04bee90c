#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/AdMediation.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/props/Egg.h"
#include "game/gameplay/props/Nurse.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuNurse.h"
#include "game/menus/MenuNursery.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Game;
using Mirafen::MenuAdopt;
using Mirafen::Loomkit::ADataManager;
using States = Mirafen::Game::States;

const engine::LocalDateTime kDay{2026, 5, 14, 9, 30, 12, 345};

class Adopt : public GameSceneFixture {
protected:
    // A fresh store holding `team` and `adopt`, the wall clock on a fixed day, the game loaded.
    void Launch(const std::vector<int>& team, float adopt, const std::function<void()>& more = {}) {
        ADataManager::DeleteAll(true);
        if (!team.empty()) ADataManager::SetArray<int>("MONSTER_TEAM", team);
        ADataManager::SetFloat("ADOPT", adopt);
        if (more) more();
        engine::WallClock::Set(kDay);
        LoadGame();
    }
    MenuAdopt* adopt() const { return game()->menuAdopt.get(); }
    Mirafen::Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    void PressPlay() {
        Find("Canvas/MenuHome/bPlay")->GetComponent<engine::ui::Button>()->Press();
        Step();
    }
    void PressOffer(int k) {
        engine::Transform* b = adopt()->content->Find("Offer" + std::to_string(k));
        ASSERT_NE(b, nullptr) << k;
        b->gameObject().GetComponent<engine::ui::Button>()->Press();
    }
    std::vector<Mirafen::Egg*> Eggs() const {
        return adopt()->spot->gameObject().GetComponentsInChildren<Mirafen::Egg>(true);
    }
    bool CameraOn() const { return Mirafen::Loomkit::MFBehaviour::CAM->mfCamera->enabled(); }
    std::shared_ptr<engine::ScriptedRandom> ScriptOffer() {
        auto scripted = std::make_shared<engine::ScriptedRandom>();
        scripted->onFailure = [](const std::string& m) { ADD_FAILURE() << m; };
        adopt()->SetRandoms(scripted);
        return scripted;
    }
};

// The first offer is drawn at creation, before the team is seated; it already leaves out what the saved team
// owns (a species, or the species whose evolution it holds), evolutions and legendaries, and the same date
// gives the same offer.
TEST_F(Adopt, TheOfferLeavesOutWhatTheTeamOwnsAndRepeatsForTheSameDate) {
    struct Case {
        std::vector<int> team;
        std::vector<int> excluded;
        size_t size;
    };
    for (const Case& c : {Case{{}, {}, 5u}, Case{{0}, {0}, 5u}, Case{{1}, {0, 1}, 5u},
                          Case{{2, 5, 57}, {2, 4, 5}, 4u}, Case{{0, 3, 4, 6, 9}, {0, 2, 4, 6, 8}, 1u}}) {
        RecreateWorld();
        Launch(c.team, 0);
        std::vector<int> first = adopt()->offer();
        EXPECT_EQ(first.size(), c.size);
        for (int s : first) {
            EXPECT_EQ(std::count(first.begin(), first.end(), s), 1) << s;
            EXPECT_EQ(std::find(c.excluded.begin(), c.excluded.end(), s), c.excluded.end()) << s;
            const Mirafen::MonsterAdopt* entry = adopt()->Find(s);
            ASSERT_NE(entry, nullptr);
            EXPECT_FALSE(entry->isEvolution || entry->isLegendary) << s;
        }
        RecreateWorld();
        Launch(c.team, 0);
        EXPECT_EQ(adopt()->offer(), first) << "same date, same offer";
    }
}

// Five draws per candidate at most: with two candidates left, one drawn and the rest of the draws on owned
// species, the offer holds the one found. The scripted source fails on a draw too many or too few.
TEST_F(Adopt, TheDrawStopsAfterFiveTimesTheCatalogue) {
    Launch({0, 4, 6, 8}, 0);
    const int n = static_cast<int>(adopt()->bMonsters.size());
    auto scripted = ScriptOffer();
    scripted->Push(2);  // species 2
    for (int i = 1; i < 5 * n; ++i)
        scripted->Push(0);  // species 0, owned
    adopt()->Reset();
    EXPECT_EQ(adopt()->offer(), std::vector<int>{2});
    EXPECT_EQ(scripted->remaining(), 0u);
}

// A team owning every offerable species: the adopt button leads to an empty offer, which goes back to play
// and hides the adopt group.
TEST_F(Adopt, AnEmptyOfferGoesBackToPlay) {
    Launch({0, 2, 4, 6, 8, 10}, 2);
    EXPECT_TRUE(adopt()->offer().empty());
    PressPlay();
    ASSERT_EQ(game()->state(), States::Playing);
    game()->menuGame->bAdopt->Press();
    Step();
    EXPECT_EQ(game()->state(), States::Playing);
    EXPECT_FALSE(game()->menuGame->bAdopt->transform().parent()->gameObject().activeSelf());
}

// The value's face on the HUD for each value; a hatch never takes it below nothing.
TEST_F(Adopt, TheAdoptionValueDrivesTheHudBadge) {
    Launch({0}, 0);
    struct Case {
        float set, saved;
        bool spendable;
        const char* badge;
        float fill;
    };
    Mirafen::MenuGame* hud = game()->menuGame.get();
    engine::Transform* group = hud->bAdopt->transform().parent();
    for (const Case& c :
         {Case{1.0f, 1.0f, true, "1", 1}, Case{0.05f, 0.05f, false, "0", 0.05f},
          Case{1.4f, 1.4f, true, "1", 1}, Case{-0.6f, 0, false, "0", 0}, Case{2.0f, 2.0f, true, "2", 1}}) {
        adopt()->SetAdoptValue(c.set);
        EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -9), c.saved) << c.set;
        EXPECT_EQ(hud->bAdopt->interactable(), c.spendable) << c.set;
        EXPECT_EQ(hud->bAdoptLegendary->interactable(), c.spendable) << c.set;
        EXPECT_EQ(hud->pastilleAdopt->activeSelf(), c.spendable) << c.set;
        EXPECT_EQ(hud->tPastilleValue->text(), c.badge) << c.set;
        EXPECT_FLOAT_EQ(adopt()->iAdopt->fillAmount(), c.fill) << c.set;
        EXPECT_EQ(engine::tween::IsTweening(group), c.spendable) << c.set;
        EXPECT_EQ(group->localScale(), engine::Vec3::one) << "each pulse starts from the rest scale";
    }
    adopt()->SetAdoptValue(0);
    for (int win = 0; win < 3; ++win)
        adopt()->InscreaseAdoptValue();
    EXPECT_NEAR(adopt()->adoptValue(), 1.05f, 1e-5);
}

// The hatch, on game time: 0.25 s after the pick the egg stands on the turntable with the game camera off;
// its clip bursts it 2 s later; the monster grows for 0.75 s and joins the team 2 s after that.
TEST_F(Adopt, TheHatchFollowsItsTimeline) {
    Launch({}, 1);
    PressPlay();
    ASSERT_EQ(game()->state(), States::Adopt);
    int species = adopt()->offer()[0];
    PressOffer(0);
    PressOffer(1);  // a second press on another button starts nothing
    StepSeconds(0.2);
    EXPECT_TRUE(Eggs().empty());
    StepSeconds(0.1);
    ASSERT_EQ(Eggs().size(), 1u) << "one adoption for two presses";
    Mirafen::Egg* egg = Eggs()[0];
    EXPECT_FALSE(CameraOn());
    EXPECT_FALSE(adopt()->adoptView->activeSelf());
    EXPECT_FALSE(adopt()->legendariesAdoptView->activeSelf());
    EXPECT_FALSE(egg->legendaryHorns->activeSelf());
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL" + std::to_string(species), 0), 1);
    for (const auto& r : egg->meshes)
        EXPECT_EQ(r->materials()[0]->color(), adopt()->Find(species)->color);
    StepSeconds(1.85);
    EXPECT_EQ(egg->hatchling(), nullptr) << "still whole at 2.2 s";
    StepSeconds(0.1);
    Mirafen::Monster* born = egg->hatchling();
    ASSERT_NE(born, nullptr) << "burst by 2.3 s";
    EXPECT_FALSE(egg->meshes[8]->gameObject().activeSelf());
    EXPECT_TRUE(egg->fractures->transform().IsChildOf(game()->trash.get()));
    EXPECT_LT(born->transform().localScale().x, 0.2f);
    EXPECT_EQ(born->level(), 1);
    EXPECT_EQ(born->monsterColor, adopt()->Find(species)->color);
    StepSeconds(0.75);
    EXPECT_FLOAT_EQ(born->transform().localScale().x, 1);
    EXPECT_EQ(game()->state(), States::Adopt);
    StepSeconds(1.9);
    EXPECT_EQ(player()->team().size(), 0u) << "still on the turntable before 2 s";
    StepSeconds(0.15);
    ASSERT_EQ(player()->team().size(), 1u);
    EXPECT_EQ(player()->team()[0], born);
    EXPECT_EQ(game()->state(), States::Playing);
    EXPECT_TRUE(CameraOn());
    EXPECT_FALSE(adopt()->adoptScene->activeSelf());
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0);
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[" + std::to_string(species) + "]");
    Step();
    EXPECT_TRUE(Eggs().empty());
    EXPECT_TRUE(adopt()->canAdopt()) << "a fresh offer after the hatch";
}

// A returning player at exactly one adoption goes from the title to the offer drawn at launch: it never holds
// an owned species, so a pick never starts an owned monster over at level 1.
TEST_F(Adopt, AnOwnedSpeciesKeepsItsLevelThroughAnAdoption) {
    Launch({0}, 1, [] { ADataManager::SetInt("MONSTER_LEVEL0", 7); });
    PressPlay();
    ASSERT_EQ(game()->state(), States::Adopt);
    EXPECT_TRUE(adopt()->bBack->gameObject().activeSelf()) << "a team exists";
    for (size_t k = 0; k < adopt()->offer().size(); ++k)
        EXPECT_NE(adopt()->offer()[k], 0);
    int species = adopt()->offer()[0];
    PressOffer(0);
    StepSeconds(5.2);
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL0", 0), 7);
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[0," + std::to_string(species) + "]");
}

// The legendary list shows the legendaries the team lacks and hides once all three are owned; a legendary
// needs a whole adoption, hatches with its horns and spends it.
TEST_F(Adopt, TheLegendaryViewOffersTheMissingLegendaries) {
    struct Case {
        std::vector<int> team;
        std::vector<int> shown;
        bool view;
    };
    for (const Case& c : {Case{{}, {56, 57, 58}, true}, Case{{56, 57}, {58}, true},
                          Case{{58, 3, 57, 56}, {}, false}, Case{{56, 56, 57}, {58}, true}}) {
        RecreateWorld();
        Launch(c.team, 2);
        PressPlay();
        engine::GameObject& hudGroup = game()->menuGame->bAdoptLegendary->transform().parent()->gameObject();
        EXPECT_EQ(hudGroup.activeSelf(), c.view) << "the HUD's legendary button hides with the list";
        if (c.view) {
            game()->menuGame->bAdoptLegendary->Press();
        } else {
            game()->SetState(States::Adopt);
            adopt()->DisplayLegendaryView();
        }
        Step();
        ASSERT_EQ(game()->state(), States::Adopt);
        EXPECT_FALSE(adopt()->adoptView->activeSelf());
        EXPECT_EQ(adopt()->legendariesAdoptView->activeSelf(), c.view);
        for (int s : {56, 57, 58}) {
            if (!c.view) break;
            engine::Transform* t =
                adopt()->legendariesAdoptView->transform().Find("List/Legendary" + std::to_string(s));
            ASSERT_NE(t, nullptr) << s;
            engine::GameObject* b = &t->gameObject();
            bool shown = std::find(c.shown.begin(), c.shown.end(), s) != c.shown.end();
            EXPECT_EQ(b->activeSelf(), shown) << s;
        }
    }

    RecreateWorld();
    Launch({0}, 1);
    PressPlay();
    engine::GameObject* leo = Find("Canvas/MenuAdopt/legendariesAdoptView/List/Legendary56");
    adopt()->SetAdoptValue(0.4f);
    EXPECT_FALSE(leo->GetComponent<engine::ui::Button>()->interactable());
    EXPECT_FALSE(adopt()->AdoptLegendary(*adopt()->Find(56))) << "no whole adoption to spend";
    EXPECT_TRUE(Eggs().empty());
    EXPECT_FLOAT_EQ(adopt()->adoptValue(), 0.4f);

    adopt()->SetAdoptValue(1);
    game()->SetState(States::Adopt);
    ASSERT_TRUE(leo->GetComponent<engine::ui::Button>()->interactable());
    leo->GetComponent<engine::ui::Button>()->Press();
    Step();
    EXPECT_FALSE(leo->activeSelf());
    ASSERT_EQ(Eggs().size(), 1u) << "no pick delay for a legendary";
    EXPECT_TRUE(Eggs()[0]->legendaryHorns->activeSelf());
    StepSeconds(5);
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[0,56]");
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0);
}

// Refresh is a rewarded ad: a granted reward draws a new offer, a refused one keeps it.
TEST_F(Adopt, RefreshDrawsANewOfferOnlyForAGrantedReward) {
    Launch({}, 1);
    PressPlay();
    auto scripted = ScriptOffer();
    for (int k : {0, 2, 4, 6, 8})
        scripted->Push(k);
    adopt()->Reset();
    ASSERT_EQ(adopt()->offer(), (std::vector<int>{0, 2, 4, 6, 8}));
    for (int k : {10, 8, 6, 4, 2})
        scripted->Push(k);
    StepSeconds(1);
    adopt()->bRefresh->Press();
    StepSeconds(4);
    EXPECT_EQ(adopt()->offer(), (std::vector<int>{10, 8, 6, 4, 2})) << "granted";
    EXPECT_EQ(scripted->remaining(), 0u);
    engine::sdk::AdMediation::Get().script().grantReward = false;
    StepSeconds(1);
    adopt()->bRefresh->Press();
    StepSeconds(4);
    EXPECT_EQ(adopt()->offer(), (std::vector<int>{10, 8, 6, 4, 2})) << "refused: the offer stays";
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

class NursePrompt : public GameSceneFixture {};

// The nurse stands; her prompt offers the nursery for the nurse aimed at and is not offered again while the
// nursery is open.
TEST_F(NursePrompt, OpensTheNurseryForTheNurseAimedAt) {
    Mirafen::Loomkit::ADataManager::DeleteAll(true);
    Mirafen::Loomkit::ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    Mirafen::Loomkit::ADataManager::SetFloat("ADOPT", 0);
    LoadGame();
    Find("Canvas/MenuHome/bPlay")->GetComponent<engine::ui::Button>()->Press();
    Step(2);
    ASSERT_EQ(game()->state(), States::Playing);
    Mirafen::Nurse* nurse = game()->map->GetComponentInChildren<Mirafen::Nurse>();
    ASSERT_NE(nurse, nullptr);
    ASSERT_NE(nurse->_anim.get(), nullptr);
    EXPECT_TRUE(nurse->_anim->GetBool("Stand"));

    Mirafen::MenuGame* hud = game()->menuGame.get();
    Mirafen::MenuNurse* prompt = hud->menuNurse.get();
    hud->ActivateMenuNurse(nurse);
    hud->ActivateMenuNurse(nurse);  // aimed again: the listener is replaced, not added
    EXPECT_TRUE(prompt->isActive());
    EXPECT_TRUE(prompt->bBreak->gameObject().activeInHierarchy());
    prompt->bBreak->Press();
    Step();
    EXPECT_TRUE(game()->menuNursery->isShown());
    EXPECT_EQ(game()->menuNursery->nurse.get(), nurse);
    EXPECT_FALSE(prompt->isActive());
    EXPECT_FALSE(prompt->bBreak->gameObject().activeSelf());

    hud->ActivateMenuNurse(nurse);
    EXPECT_FALSE(prompt->isActive()) << "not offered while the nursery is open";
    game()->menuNursery->Hide();
    hud->ActivateMenuNurse(nurse);
    EXPECT_TRUE(prompt->isActive());
}

}  // namespace
}  // namespace game_test
