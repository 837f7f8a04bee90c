#include "tests/game/gameplay/GameSceneFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "loomkit/core/MFBootstrapper.h"

namespace game_test {

std::filesystem::path GameSceneFixture::SourceDir() {
    const char* dir = std::getenv("MIRAFEN_SOURCE_DIR");
    return dir ? dir : ".";
}

std::filesystem::path GameSceneFixture::BinaryDir() {
    const char* dir = std::getenv("MIRAFEN_BINARY_DIR");
    return dir ? dir : ".";
}

void GameSceneFixture::SetUp() {
    WorldFixture::SetUp();
    engine::Application::ResetSettings();
    engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    engine::Screen::ResetToDefaults();
    overlay_ = tempDir() / "overlay";
    UseRoots();
    engine::SceneManager::SetSceneFolders({SourceDir() / "content" / "Scenes"});
}

void GameSceneFixture::TearDown() {
    world_.reset();
    engine::Resources::SetRoots({});
    engine::Resources::ClearCache();
    engine::Application::ResetSettings();
    WorldFixture::TearDown();
}

void GameSceneFixture::UseRoots() {
    std::vector<std::filesystem::path> roots{SourceDir() / "content" / "Resources",
                                             BinaryDir() / "generated" / "Resources"};
    if (overlayInRoots_) roots.push_back(overlay_);
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
}

void GameSceneFixture::WriteResource(const std::string& relativePath, const std::string& text) {
    auto file = overlay_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    overlayInRoots_ = true;
    UseRoots();
}

void GameSceneFixture::LoadGame() {
    Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game")) << log().Dump();
    Step();
}

void GameSceneFixture::Relaunch() {
    RecreateWorld();
    engine::Resources::ClearCache();
    LoadGame();
}

engine::GameObject* GameSceneFixture::Find(const std::string& path) const {
    return engine::World::Current().Find(path);
}

}  // namespace game_test
