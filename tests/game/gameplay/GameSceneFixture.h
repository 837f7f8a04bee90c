#pragma once

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "game/gameplay/Game.h"
#include "tests/support/WorldFixture.h"

namespace game_test {

// A fresh world with the shipped and generated resources, the SDK hub booted and the game scene loaded;
// its first frame (Game's scene start, which enters Home) runs with the first Step.
class GameSceneFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the hub, loads the game scene and runs its first frame.
    void LoadGame();
    // Writes a resource file under a private overlay root, the last root (a later root wins).
    void WriteResource(const std::string& relativePath, const std::string& text);
    // The next launch on the same saved data, loaded again.
    void Relaunch();

    Mirafen::Game* game() const { return Mirafen::Game::GAME; }
    engine::GameObject* Find(const std::string& path) const;

    static std::filesystem::path SourceDir();
    static std::filesystem::path BinaryDir();

private:
    void UseRoots();

    std::filesystem::path overlay_;
    bool overlayInRoots_ = false;
};

}  // namespace game_test
