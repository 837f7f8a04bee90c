#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Recorder.h"
#include "engine/ui/Image.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFBootstrapper.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/MmpManager.h"
#include "tests/support/WorldFixture.h"

namespace ads_test {

// A fresh world with the shipped hub template and a configuration asset the test may change before the hub
// boots. The ad-mediation stand-in serves the configured unit ids.
class AdsFixture : public testing_support::WorldFixture {
protected:
    using AdsManager = Mirafen::Loomkit::AdsManager;
    using Override = Mirafen::Loomkit::AdsManager::BooleanOverride;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::ResetSettings();
        engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
        engine::Screen::ResetToDefaults();
        std::ifstream in(SourceDir() / "content" / "Resources" / "MFConfigData.asset.json");
        std::stringstream text;
        text << in.rdbuf();
        config = nlohmann::json::parse(text.str(), nullptr, true, true);
        // A plain pacing unless a test asks for more.
        config["InterstitialInterval"] = 0;
        config["useCustomFirstInterDelay"] = false;
        config["rewardedResetDelay"] = false;
        SetRoots();
    }

    void TearDown() override {
        world_.reset();
        engine::Resources::SetRoots({});
        engine::Resources::ClearCache();
        engine::Application::ResetSettings();
        WorldFixture::TearDown();
    }

    // Writes the configuration and runs the bootstrapper; the hub's first frame comes with the next Step.
    AdsManager* Boot() {
        std::filesystem::create_directories(tempDir() / "overlay");
        std::ofstream(tempDir() / "overlay" / "MFConfigData.asset.json") << config.dump(2);
        SetRoots();
        Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
        return ads();
    }
    // Boots and steps until the SDK is ready and the first ads are loaded.
    AdsManager* BootReady() {
        Boot();
        Step(kReadyFrames);
        return ads();
    }
    // A new world on wiped saved data: the first launch of a new install, not booted yet.
    void FreshInstall() {
        RecreateWorld();
        Mirafen::Loomkit::ADataManager::DeleteAll(true);
        engine::Resources::ClearCache();
    }
    // The next launch on the same saved data, not booted yet.
    void Relaunch() {
        RecreateWorld();
        engine::Resources::ClearCache();
    }

    Mirafen::Loomkit::MFManager* hub() const { return Mirafen::Loomkit::MFManager::instance.get(); }
    AdsManager* ads() const { return hub() ? hub()->adsManager() : nullptr; }
    Mirafen::Loomkit::SoundManager* sound() const { return hub()->soundManager(); }
    engine::sdk::AdMediation& mediation() { return engine::sdk::AdMediation::Get(); }
    engine::sdk::AdMediation::Script& script() { return mediation().script(); }

    void SetPreviousLaunches(int launches) {
        Mirafen::Loomkit::ADataManager::SetInt(Mirafen::Loomkit::MFDataManager::PLAYER_LAUNCH_COUNT,
                                               launches);
    }
    void SetInterstitialsWatched(int count) {
        Mirafen::Loomkit::ADataManager::SetInt(Mirafen::Loomkit::MFDataManager::INTERSTITIALS_NB, count);
    }

    // Calls the game made to the ad SDK under that name.
    int SdkCalls(const std::string& name) const {
        return engine::sdk::Recorder::Get().Count("AdMediation", engine::sdk::Recorder::Kind::Call, name);
    }
    // Unscaled times of those calls.
    std::vector<double> SdkCallTimes(const std::string& name) const {
        std::vector<double> times;
        for (const auto& e : engine::sdk::Recorder::Get().entries())
            if (e.sdk == "AdMediation" && e.kind == engine::sdk::Recorder::Kind::Call && e.name == name)
                times.push_back(e.time);
        return times;
    }

    // Starts the shipped theme so that pausing and resuming the music can be seen.
    engine::AudioSource* PlayMusic() {
        sound()->PlayMusic("Theme");
        return sound()->GetMusicAudiosource();
    }

    // Steps until the predicate holds, at most `limit` real seconds; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double limit, double delta = kFrame) {
        for (double t = 0; t < limit; t += delta) {
            if (done()) return true;
            Step(1, delta);
        }
        return done();
    }

    static std::filesystem::path SourceDir() {
        const char* dir = std::getenv("MIRAFEN_SOURCE_DIR");
        return dir ? dir : ".";
    }
    static std::filesystem::path BinaryDir() {
        const char* dir = std::getenv("MIRAFEN_BINARY_DIR");
        return dir ? dir : ".";
    }

    // Start-up, ready callback and the first loads, with the stand-in's default delays.
    static constexpr int kReadyFrames = 20;
    nlohmann::json config;

private:
    void SetRoots() {
        engine::Resources::SetRoots({SourceDir() / "content" / "Resources",
                                     BinaryDir() / "generated" / "Resources", tempDir() / "overlay"});
        engine::Resources::ClearCache();
    }
};

}  // namespace ads_test
