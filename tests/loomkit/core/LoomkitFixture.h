#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "loomkit/core/BaseManager.h"
#include "loomkit/core/IAttribution.h"
#include "loomkit/core/ILevelAnalytics.h"
#include "loomkit/core/MFManager.h"
#include "tests/support/ContentFixture.h"

namespace loomkit_test {

// Takes the hub's level-report slot and records the reports it receives.
class RecordingAnalytics : public Mirafen::Loomkit::BaseManager, public Mirafen::Loomkit::ILevelAnalytics {
public:
    void Awake() override { mfManager()->SetLevelAnalytics(this); }
    void OnGameStarted(int level) override { starts.push_back(level); }
    void OnGameFinished(bool win, const std::string& data) override { finishes.push_back({win, data}); }

    struct Finish {
        bool win;
        std::string data;
    };
    std::vector<int> starts;
    std::vector<Finish> finishes;
};

// Takes the hub's attribution slot: records events, started by the test.
class RecordingMmp : public Mirafen::Loomkit::BaseManager, public Mirafen::Loomkit::IAttribution {
public:
    void Awake() override { mfManager()->SetAttribution(this); }
    void SendEvent(const std::string& eventName) override { events.push_back(eventName); }
    bool IsInit() const override { return init; }
    void Init() {
        OnMmpsInit.Invoke();
        init = true;
    }

    std::vector<std::string> events;
    bool init = false;
};

// A fresh world with the shipped and generated resources, a developer build and the real hub template.
class LoomkitFixture : public testing_support::ContentFixture {
protected:
    // Runs the bootstrapper; the hub's first frame comes with the next Step.
    Mirafen::Loomkit::MFManager* BootHub();
    // A new world on the same saved data (the next launch), without booting.
    void Relaunch();
    Mirafen::Loomkit::MFManager* hub() const { return Mirafen::Loomkit::MFManager::instance.get(); }
    // Attached to the hub before its first frame.
    RecordingAnalytics* AddAnalytics();
    RecordingMmp* AddMmp();
    // Analytics SDK events that reached the service, in order.
    std::vector<std::string> AnalyticsEventNames() const;
};

}  // namespace loomkit_test
