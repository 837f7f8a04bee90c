#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/player/PlayerStateSupport.h"
#include "game/gameplay/training/Training.h"
#include "game/menus/MenuPet.h"
#include "game/menus/MenuQuests.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {

// The game scene playing at home with a saved team seated on the couches, the pet panel at hand.
class HomeFixture : public GameSceneFixture {
protected:
    using Monster = Mirafen::Monster;

    // Seeds the team (and optional levels by species), loads the scene and plays until the pets have grown.
    void PlayAtHome(const std::vector<int>& team, const std::vector<std::pair<int, int>>& levels = {}) {
        Mirafen::Loomkit::ADataManager::SetArray<int>("MONSTER_TEAM", team);
        for (auto [species, level] : levels)
            Mirafen::Loomkit::ADataManager::SetInt("MONSTER_LEVEL" + std::to_string(species), level);
        LoadGame();
        game()->SetState(Mirafen::Game::States::Playing);
        StepSeconds(1.0);
    }

    Mirafen::Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    Mirafen::PlayerHomeState* home() const { return player()->stateManager->homeState.get(); }
    Mirafen::MenuPet* pet() const { return game()->menuPet.get(); }
    Mirafen::Training* gauge() const { return pet()->trainingJauge.get(); }
    Monster* member(size_t i) const { return player()->team().at(i); }

    // Turns the view so that the screen centre falls on the monster, then lets the home state pick it.
    void AimAt(Monster* m) {
        engine::Camera* camera = Mirafen::player_states::ViewCamera();
        ASSERT_NE(camera, nullptr);
        engine::Vector3 from = camera->transform().position();
        engine::Vector3 to =
            m->transform().position() + engine::Vector3(0, 0.35f * m->transform().localScale().y, 0);
        player()->character->SetRotation(engine::Quat::LookRotation(engine::Vec3::Normalized(to - from)));
        Step();
        ASSERT_EQ(home()->currentMonster(), m) << "the centre ray misses the pet";
    }
    // Looks at the ceiling: nothing is aimed at.
    void AimAway() {
        player()->character->SetRotation(engine::Quat::LookRotation(engine::Vec3::up, engine::Vec3::forward));
        Step();
    }

    // How often the named quest event was raised since the call.
    int* CountQuestEvent(const std::string& name) {
        counters_.push_back(0);
        int* counter = &counters_.back();
        game()->menuQuests->GetQuestEvent(name).action.Add([counter] { ++*counter; });
        return counter;
    }

private:
    std::deque<int> counters_;
};

}  // namespace game_test
