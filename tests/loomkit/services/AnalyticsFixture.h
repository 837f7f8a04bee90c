#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/core/Screen.h"
#include "engine/net/NetManager.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/Application.h"
#include "loomkit/core/MFBootstrapper.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/ABTestingManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/AnalyticsManager.h"
#include "loomkit/services/MmpManager.h"
#include "loomkit/services/RequestManager.h"
#include "loomkit/services/TenjinManager.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/WorldFixture.h"

namespace analytics_test {

// The publisher's backend on 127.0.0.1 at a free port: records every request and answers as told (200
// with a body, an HTTP error status, or not at all until the server stops).
class BackendServer {
public:
    struct Seen {
        std::string method, path, contentType, body;
    };
    enum class Answer { Ok, Error500, Never };

    BackendServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::lock_guard<std::mutex> lock(m_);
                seen_.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
                answer = answer_;
                cv_.notify_all();
            }
            if (answer == Answer::Never) {
                std::unique_lock<std::mutex> lock(m_);
                // Bounded, so a failing test still ends.
                cv_.wait_for(lock, std::chrono::seconds(20), [&] { return released_; });
                return;
            }
            if (answer == Answer::Error500) {
                res.status = 500;
                res.set_content("down", "text/plain");
                return;
            }
            res.set_content("{\"ok\":true}", "application/json");
        };
        server_.Post(".*", handler);
        server_.Get(".*", handler);
        // One request per connection, so stopping never waits on an idle kept-alive one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }
    ~BackendServer() {
        {
            std::lock_guard<std::mutex> lock(m_);
            released_ = true;
            cv_.notify_all();
        }
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    // The production base the configuration names.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v"; }
    void SetAnswer(Answer answer) {
        std::lock_guard<std::mutex> lock(m_);
        answer_ = answer;
    }
    std::vector<Seen> seen() const {
        std::lock_guard<std::mutex> lock(m_);
        return seen_;
    }
    size_t count() const {
        std::lock_guard<std::mutex> lock(m_);
        return seen_.size();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::vector<Seen> seen_;
    Answer answer_ = Answer::Ok;
    bool released_ = false;
};

using testing_support::RefusedPort;

// A fresh world with the shipped content and hub template, a developer build, and the configuration asset
// overridden by a patched copy of the shipped one.
class AnalyticsFixture : public testing_support::WorldFixture {
protected:
    using Hub = Mirafen::Loomkit::MFManager;

    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::ResetSettings();
        engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::AdvertisingId::SetTrackingEnabled(true);
        engine::Screen::ResetToDefaults();
        overlay_ = tempDir() / "overlay";
        std::ifstream in(SourceDir() / "content" / "Resources" / "MFConfigData.asset.json");
        std::stringstream text;
        text << in.rdbuf();
        config = engine::Json::parse(text.str(), nullptr, true, true);
        // No ads unless a test asks for them: their stand-in's callbacks would run through every test.
        config["AndroidInterstitial"] = "";
        config["AndroidRewarded"] = "";
        config["AndroidBanner"] = "";
        config["UrlProd"] = "";
        config["TenjinApiKey"] = "";
    }

    void TearDown() override {
        world_.reset();
        engine::Resources::SetRoots({});
        engine::Resources::ClearCache();
        engine::Application::ResetSettings();
        engine::AdvertisingId::SetTrackingEnabled(std::nullopt);
        Mirafen::Loomkit::AnalyticsManager::SetUtcClock(nullptr);
        WorldFixture::TearDown();
    }

    static std::filesystem::path SourceDir() {
        const char* dir = std::getenv("MIRAFEN_SOURCE_DIR");
        return dir ? dir : ".";
    }
    static std::filesystem::path BinaryDir() {
        const char* dir = std::getenv("MIRAFEN_BINARY_DIR");
        return dir ? dir : ".";
    }

    // Writes the configuration, runs the bootstrapper and steps the first frame.
    Hub* Boot(bool firstFrame = true) {
        std::filesystem::create_directories(overlay_);
        std::ofstream(overlay_ / "MFConfigData.asset.json") << config.dump(2);
        engine::Resources::SetRoots(
            {SourceDir() / "content" / "Resources", BinaryDir() / "generated" / "Resources", overlay_});
        engine::Resources::ClearCache();
        Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
        if (firstFrame) Step();
        return hub();
    }
    // The next launch on the same saved data.
    void Relaunch() {
        RecreateWorld();
        engine::Resources::ClearCache();
    }

    Hub* hub() const { return Hub::instance.get(); }
    Mirafen::Loomkit::AnalyticsManager* analytics() const { return hub()->analyticsManager(); }
    Mirafen::Loomkit::RequestManager* requests() const { return hub()->requestManager(); }
    Mirafen::Loomkit::MmpManager* mmp() const { return hub()->mmpManager(); }
    Mirafen::Loomkit::TenjinManager* tenjin() const { return mmp()->tenjinManager.get(); }
    Mirafen::Loomkit::ABTestingManager* ab() const { return hub()->abTestingManager(); }
    Mirafen::Loomkit::AdsManager* ads() const { return hub()->adsManager(); }
    Mirafen::Loomkit::MFDataManager* data() const { return hub()->dataManager(); }

    // Steps frames until `done` holds or `maxFrames` have run; between frames it waits a little for the
    // network, so a reply from the local server can arrive.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
            engine::NetManager::Of(world()).WaitForActivity(5);
        }
        return done();
    }

    engine::Json config;

private:
    std::filesystem::path overlay_;
};

}  // namespace analytics_test
