#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuPet.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Monster;
using Mirafen::Loomkit::ADataManager;
using States = Mirafen::Game::States;

class Evolution : public GameSceneFixture {
protected:
    // A returning player whose team is `team`, each member at `level`, playing at home.
    void Launch(const std::vector<int>& team, int level) {
        ADataManager::DeleteAll(true);
        ADataManager::SetArray<int>("MONSTER_TEAM", team);
        ADataManager::SetFloat("ADOPT", 0.35f);
        for (int s : team)
            ADataManager::SetInt("MONSTER_LEVEL" + std::to_string(s), level);
        LoadGame();
        Find("Canvas/MenuHome/bPlay")->GetComponent<engine::ui::Button>()->Press();
        Step();
        ASSERT_EQ(game()->state(), States::Playing);
        StepSeconds(1);  // the ad stand-in has a rewarded ad ready
    }
    Mirafen::Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    Mirafen::MenuAdopt* adopt() const { return game()->menuAdopt.get(); }
    bool CameraOn() const { return Mirafen::Loomkit::MFBehaviour::CAM->mfCamera->enabled(); }
    Monster* Pet(size_t i) const { return player()->team().at(i); }
    // The pet panel's evolve for `pet`; the rewarded ad then plays for the stand-in's 3 s.
    void PressEvolve(Monster* pet) {
        player()->stateManager->homeState->SelectPet(pet);
        Mirafen::MenuPet* panel = game()->menuPet.get();
        ASSERT_EQ(panel->monster.get(), pet);
        panel->bEvolve->Press();
    }
    // Steps until the scene starts (the ad closed with its reward).
    bool WaitForScene() {
        for (int i = 0; i < 6 * 60 && !adopt()->isEvolving(); ++i)
            Step();
        return adopt()->isEvolving();
    }
};

// A level-10 pet after a granted rewarded ad: the team holds the evolution at once, in the old one's place;
// 5.45 s later the evolved monster sits on the old couch with the old level and the game is back to play.
TEST_F(Evolution, ALevelTenPetEvolvesAfterARewardedAd) {
    Launch({4, 0}, 10);
    Monster* old = Pet(1);
    engine::Ref<Monster> oldRef(old);
    engine::Transform* couch = old->transform().parent();
    PressEvolve(old);
    ASSERT_TRUE(WaitForScene()) << log().Dump();
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[4,1]") << "the couch order holds";
    ASSERT_EQ(player()->team().size(), 2u);
    Monster* evolved = Pet(1);
    EXPECT_EQ(evolved->index, 1);
    EXPECT_EQ(evolved->level(), 10);
    EXPECT_FALSE(CameraOn());
    EXPECT_EQ(player()->stateManager->currentState.get(), nullptr);
    EXPECT_FALSE(game()->menuGame->bBack->gameObject().activeSelf());
    EXPECT_FALSE(game()->menuGame->bAdoptLegendary->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(evolved->transform().localScale(), engine::Vec3::zero);

    // A press reaching the legendary button mid-scene changes nothing: the scene still ends.
    game()->menuGame->bAdoptLegendary->onClick.Invoke();
    Step();
    EXPECT_EQ(game()->state(), States::Playing);
    StepSeconds(2.45 - 1.0 / 60);
    EXPECT_NEAR(evolved->transform().localScale().x, 0, 0.05) << "the pulses end where they began";
    StepSeconds(0.8);
    EXPECT_NEAR(evolved->transform().localScale().x, 1, 1e-4) << "grown by 3.2 s";
    EXPECT_TRUE(adopt()->effectEvolveExplode->isPlaying());
    StepSeconds(2.1);
    EXPECT_TRUE(adopt()->isEvolving()) << "still on the turntable before 5.45 s";
    EXPECT_EQ(game()->state(), States::Playing);
    StepSeconds(0.15);
    EXPECT_FALSE(adopt()->isEvolving());
    EXPECT_TRUE(CameraOn());
    EXPECT_EQ(evolved->transform().parent(), couch);
    EXPECT_EQ(evolved->level(), 10);
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL1", 0), 10);
    EXPECT_EQ(static_cast<Mirafen::PlayerBaseState*>(player()->stateManager->homeState.get()),
              player()->stateManager->currentState.get());
    EXPECT_FALSE(adopt()->gameObject().activeSelf());
    EXPECT_TRUE(game()->menuGame->bBack->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.35f) << "evolving spends no adoption";
    Step();
    EXPECT_FALSE(oldRef) << "the old monster is gone";
    EXPECT_EQ(player()->team().size(), 2u);
}

// Below level 10 the evolve button does nothing; a species with no evolution in the catalogue (a legendary,
// or an entry missing) is refused before anything moves, and the game stays playable.
TEST_F(Evolution, AnEvolutionWithNoTargetIsRefusedUpFront) {
    Launch({0}, 9);
    PressEvolve(Pet(0));
    StepSeconds(5);
    EXPECT_FALSE(adopt()->isEvolving());
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[0]");

    struct Case {
        int species;
        bool dropEvolution;
    };
    for (const Case& c : {Case{56, false}, Case{58, false}, Case{2, true}}) {
        RecreateWorld();
        Launch({c.species}, 12);
        if (c.dropEvolution)
            std::erase_if(adopt()->bMonsters,
                          [&](const Mirafen::MonsterAdopt& m) { return m.index == c.species + 1; });
        Monster* pet = Pet(0);
        engine::Transform* couch = pet->transform().parent();
        log().Clear();
        EXPECT_FALSE(adopt()->EvolutionScene(pet)) << c.species;
        EXPECT_EQ(log().Count("cannot evolve"), 1) << c.species;
        EXPECT_TRUE(CameraOn());
        EXPECT_EQ(pet->transform().parent(), couch);
        EXPECT_EQ(static_cast<Mirafen::PlayerBaseState*>(player()->stateManager->homeState.get()),
                  player()->stateManager->currentState.get());
        EXPECT_TRUE(game()->menuGame->bBack->gameObject().activeSelf());
        EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[" + std::to_string(c.species) + "]");
        EXPECT_EQ(game()->state(), States::Playing);
    }
}

}  // namespace
}  // namespace game_test
