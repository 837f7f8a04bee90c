/*
 * Boots the hub as a launch does, ends that launch while keeping saved data, and lets tests attach
 * recorders and read the events sent. BootHub must succeed before the Add calls, which go through
 * hub().
 */
#include "tests/loomkit/core/LoomkitFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/platform/Application.h"
#include "engine/core/Screen.h"
#include "engine/sdk/AnalyticsEvents.h"
#include "loomkit/core/MFBootstrapper.h"

namespace loomkit_test {

Mirafen::Loomkit::MFManager* LoomkitFixture::BootHub() {
    Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
    return hub();
}

void LoomkitFixture::Relaunch() {
    RecreateWorld();
    // Makes the next boot load its resources anew, as a new launch would.
    engine::Resources::ClearCache();
}

RecordingAnalytics* LoomkitFixture::AddAnalytics() {
    return hub()->gameObject().AddComponent<RecordingAnalytics>();
}

RecordingMmp* LoomkitFixture::AddMmp() {
    return hub()->gameObject().AddComponent<RecordingMmp>();
}

std::vector<std::string> LoomkitFixture::AnalyticsEventNames() const {
    std::vector<std::string> names;
    for (auto& e : engine::sdk::AnalyticsEvents::Get().events())
        if (e.accepted && e.collected) names.push_back(e.name);
    return names;
}

}  // namespace loomkit_test
