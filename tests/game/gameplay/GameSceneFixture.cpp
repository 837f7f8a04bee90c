/*
 * Saves and scenes are set up in a fixed order here: the scene folder is named in SetUp, the hub
 * boots before the scene loads, and one frame then runs so that scene-start work is done when
 * LoadGame returns.
 */
#include "tests/game/gameplay/GameSceneFixture.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "loomkit/core/MFBootstrapper.h"

namespace game_test {

void GameSceneFixture::SetUp() {
    ContentFixture::SetUp();
    engine::SceneManager::SetSceneFolders({SourceDir() / "content" / "Scenes"});
}

void GameSceneFixture::LoadGame() {
    Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game")) << log().Dump();
    Step();
}

void GameSceneFixture::Relaunch() {
    RecreateWorld();
    // Cached resources would otherwise outlive the world that was just replaced.
    engine::Resources::ClearCache();
    LoadGame();
}

engine::GameObject* GameSceneFixture::Find(const std::string& path) const {
    return engine::World::Current().Find(path);
}

}  // namespace game_test
