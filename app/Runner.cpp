#include "app/Runner.h"

#include <csignal>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/backend/FixedStepClock.h"
#include "engine/backend/GameInputSink.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Boot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Recorder.h"

namespace mirafen_app {
namespace {
constexpr double kStep = 1.0 / 60.0;

volatile std::sig_atomic_t g_stopSignal = 0;

// Ctrl-C and SIGTERM end the run the way closing the window does; a second one ends it at once.
extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
    std::signal(signal, SIG_DFL);
}

void CatchStopSignals() {
    g_stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

// The scene files the content offers, for the line that refuses another name.
std::string SceneNames() {
    std::vector<std::string> names;
    for (const auto& folder : engine::SceneManager::sceneFolders()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

}  // namespace

Runner::Runner(engine::LaunchOptions options) : options_(std::move(options)) {}

int Runner::Boot() {
    SetUpContent();
    if (engine::SceneManager::Resolve(options_.scene).empty()) {
        if (options_.sceneNamed) {
            engine::Log::Error("Scene '" + options_.scene +
                               "' is not in the content (scenes: " + SceneNames() + ")");
            return 2;
        }
        engine::Log::Warning("Scene '" + options_.scene + "' is not in the content; running without it");
    }
    uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
    engine::Random::InitState(seed);
    if (!options_.headless) {
        auto window = std::make_unique<engine::SdlBackend>();
        if (window->Init(options_)) {
            window_ = window.get();
            backend_ = std::move(window);
        } else {
            // A player asked for a window: the game still runs, at the pace it would have been shown.
            engine::Log::Warning("No window can open (" + window->error() + "): running headless");
            options_.realtime = true;
        }
    }
    if (!backend_) {
        backend_ = std::make_unique<engine::HeadlessBackend>();
        if (!backend_->Init(options_)) {
            engine::Log::Error("The display backend could not start");
            return 1;
        }
    }
    if (!options_.dataDir.empty()) engine::Application::SetDataPath(options_.dataDir);
    engine::sdk::SetDataFolder(engine::Application::dataPath());
    engine::Screen::SetSize(backend_->screenWidth(), backend_->screenHeight());
    if (!options_.inputFile.empty()) hasScript_ = script_.Load(options_.inputFile);
    return 0;
}

void Runner::SetUpContent() {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots{fs::path(MIRAFEN_CONTENT_DIR) / "Resources",
                                fs::path(MIRAFEN_GENERATED_DIR) / "Resources"};
    std::vector<fs::path> scenes{fs::path(MIRAFEN_CONTENT_DIR) / "Scenes"};
    if (!options_.contentDir.empty()) {
        // An overlay is laid out like the shipped content.
        fs::path dir = options_.contentDir;
        roots.push_back(dir / "Resources");
        scenes.push_back(dir / "Scenes");
    }
    engine::Resources::SetRoots(roots);
    engine::SceneManager::SetSceneFolders(scenes);
}

bool Runner::ShouldStop(int64_t frame, double gameSeconds) const {
    if (options_.frames >= 0 && frame >= options_.frames) return true;
    if (options_.seconds >= 0 && gameSeconds + 1e-9 >= options_.seconds) return true;
    return false;
}

int Runner::Run() {
    CatchStopSignals();
    if (int code = Boot(); code != 0) return code;
    engine::World world;
    engine::Boot::RunBeforeSceneLoad();
    // Ad networks rotate their banners on the device's clock; an unpaced run would otherwise refresh the
    // banner thousands of times a minute.
    const auto started = std::chrono::steady_clock::now();
    engine::sdk::AdMediation::Get().script().bannerClock = [started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    if (engine::SceneManager::Resolve(options_.scene).empty() ||
        !engine::SceneManager::LoadScene(options_.scene))
        engine::Log::Warning("Scene '" + options_.scene + "' could not be loaded; running without it");

    engine::GameInputSink game(world);
    if (window_) window_->SetInputSink(&game);
    // Scripted touches meet what a player's would: the SDK's ads on screen take their taps first.
    engine::InputSink& scripted = window_ ? window_->playerInput() : static_cast<engine::InputSink&>(game);
    int64_t frame = 0;
    auto next = std::chrono::steady_clock::now();
    // Windowed, the world steps on a fixed 1/60 s clock and the window draws as often as the display allows.
    engine::FixedStepClock clock(kStep);
    auto last = std::chrono::steady_clock::now();
    bool quit = false;
    while (!quit && !ShouldStop(frame, frame * kStep)) {
        if (g_stopSignal != 0) {
            engine::Log::Info(std::string("Stopped by ") + (g_stopSignal == SIGTERM ? "SIGTERM" : "Ctrl-C") +
                              ": quitting");
            break;
        }
        if (!backend_->PollEvents()) break;
        int steps = 1;
        if (window_) {
            auto now = std::chrono::steady_clock::now();
            steps = clock.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        for (int i = 0; i < steps && !ShouldStop(frame, frame * kStep); ++i) {
            if (hasScript_)
                script_.Feed(frame * kStep, backend_->screenWidth(), backend_->screenHeight(), scripted);
            world.Step(kStep);
            ++frame;
            if (hasScript_) {
                // The frame the script asked for, as it stands after its step.
                for (const std::string& file : script_.TakeScreenshots())
                    backend_->SaveScreenshot(file);
                if (script_.timedOut()) {
                    quit = true;
                    break;
                }
            }
            if (world.quitRequested()) {
                quit = true;
                break;
            }
        }
        backend_->Present();
        if (!window_ && options_.realtime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    if (!options_.screenshot.empty()) backend_->SaveScreenshot(options_.screenshot);
    world.Quit();
    backend_->Shutdown();
    int failures = hasScript_ ? script_.failures() : 0;
    return failures > 0 ? 3 : 0;
}

}  // namespace mirafen_app
