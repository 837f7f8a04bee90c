#pragma once

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "game/gameplay/Game.h"
#include "tests/support/ContentFixture.h"

namespace game_test {

// A fresh world with the shipped and generated resources, the SDK hub booted and the game scene loaded;
// its first frame (Game's scene start, which enters Home) runs with the first Step.
class GameSceneFixture : public testing_support::ContentFixture {
protected:
    void SetUp() override;

    // Boots the hub, loads the game scene and runs its first frame.
    void LoadGame();
    // The next launch on the same saved data, loaded again.
    void Relaunch();

    Mirafen::Game* game() const { return Mirafen::Game::GAME; }
    engine::GameObject* Find(const std::string& path) const;
};

}  // namespace game_test
