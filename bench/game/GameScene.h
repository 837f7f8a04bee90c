#pragma once

// The game scene on its map, populated as in play: a saved team of six on the couches, the wild monster
// standing and the HUD showing. Shared by the headless and the windowed frame benchmarks.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFBehaviour.h"
#include "loomkit/core/MFBootstrapper.h"

namespace bench {

// The shipped and generated resources, a private data folder, a fresh world and the saved team.
// A window opened after the constructor and before Play gives the scene its size.
struct GameScene {
    static constexpr double kFrame = 1.0 / 60.0;

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    int errors = 0, wild = 0, lines = 0;

    GameScene() {
        // Quiet and counted: a line written every frame would show here as a cost of its own.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            ++lines;
            if (level >= engine::LogLevel::Error) {
                ++errors;
                std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
            }
            if (text.find("stands on the map") != std::string_view::npos) ++wild;
        });
        dataDir = std::filesystem::temp_directory_path() / ("mirafen-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        // Anything that saves writes under the bench's own folder, never the user's.
        ::setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
        const std::filesystem::path source = MIRAFEN_BENCH_SOURCE_DIR, binary = MIRAFEN_BENCH_BINARY_DIR;
        engine::Random::InitState(1234);
        engine::Application::ResetSettings();
        engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Screen::ResetToDefaults();
        engine::Resources::SetRoots({source / "content" / "Resources", binary / "generated" / "Resources"});
        engine::Resources::ClearCache();
        engine::SceneManager::SetSceneFolders({source / "content" / "Scenes"});
    }
    ~GameScene() {
        world.reset();
        engine::Resources::SetRoots({});
        engine::Resources::ClearCache();
        engine::Application::ResetSettings();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::Log::SetSink(nullptr);
    }

    // Boots the hub, loads the game scene on the saved data and enters play; empty when the scene is as
    // meant, else what is missing.
    std::string Play() {
        world = std::make_unique<engine::World>();
        using Mirafen::Loomkit::ADataManager;
        ADataManager::SetArray<int>("MONSTER_TEAM", {0, 1, 2, 3, 4, 5});
        ADataManager::SetFloat("ADOPT", 0.35f);
        Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
        if (!engine::SceneManager::LoadScene("Game")) return "the game scene does not load";
        world->Step(kFrame);
        Mirafen::Game::GAME->SetState(Mirafen::Game::States::Playing);
        // Past the state change and the monsters growing onto their couches.
        for (int i = 0; i < 120; ++i)
            world->Step(kFrame);
        if (Mirafen::Game::GAME->state() != Mirafen::Game::States::Playing) return "not playing";
        engine::GameObject* hud = world->Find("Canvas/MenuGame");
        if (!hud || !hud->activeInHierarchy()) return "the HUD is not showing";
        Mirafen::Player* player = Mirafen::Loomkit::MFBehaviour::PLAYER;
        if (!player || player->team().size() != 6) return "the team is not on the couches";
        if (wild != 1) return "no wild monster on the map";
        if (errors) return std::to_string(errors) + " error lines while loading";
        return {};
    }
};

}  // namespace bench
