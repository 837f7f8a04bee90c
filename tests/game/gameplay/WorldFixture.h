#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/world/Map.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {

// A bare world for one piece of the game: the resources, a Game that never starts (so no screen is needed),
// the progress front, the shipped catalogue and a trash holder; maps are built on demand.
class GameWorldFixture : public GameSceneFixture {
protected:
    void SetUp() override;

    // Builds map `number` under the Game object and makes it the current map.
    Mirafen::Map* BuildMap(int number);

    Mirafen::Game* game = nullptr;
    Mirafen::DataManager* data = nullptr;
    Mirafen::ResourcesManager* catalogue = nullptr;
};

}  // namespace game_test
