#include "tests/loomkit/core/LoomkitFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/platform/Application.h"
#include "engine/core/Screen.h"
#include "engine/sdk/AnalyticsEvents.h"
#include "loomkit/core/MFBootstrapper.h"

namespace loomkit_test {

std::filesystem::path LoomkitFixture::SourceDir() {
    const char* dir = std::getenv("MIRAFEN_SOURCE_DIR");
    return dir ? dir : ".";
}

std::filesystem::path LoomkitFixture::BinaryDir() {
    const char* dir = std::getenv("MIRAFEN_BINARY_DIR");
    return dir ? dir : ".";
}

void LoomkitFixture::SetUp() {
    WorldFixture::SetUp();
    engine::Application::ResetSettings();
    engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    engine::Screen::ResetToDefaults();
    overlay_ = tempDir() / "overlay";
    UseRoots();
}

void LoomkitFixture::TearDown() {
    world_.reset();
    engine::Resources::SetRoots({});
    engine::Resources::ClearCache();
    engine::Application::ResetSettings();
    WorldFixture::TearDown();
}

void LoomkitFixture::UseRoots(const std::vector<std::filesystem::path>& extra) {
    std::vector<std::filesystem::path> roots{SourceDir() / "content" / "Resources",
                                             BinaryDir() / "generated" / "Resources"};
    for (auto& r : extra)
        roots.push_back(r);
    if (overlayInRoots_) roots.push_back(overlay_);
    engine::Resources::SetRoots(roots);
    // The configuration asset is changed in memory by store builds: every test starts from the file.
    engine::Resources::ClearCache();
}

void LoomkitFixture::WriteResource(const std::string& relativePath, const std::string& text) {
    auto file = overlay_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    if (!overlayInRoots_) {
        overlayInRoots_ = true;
        UseRoots();
    }
    engine::Resources::ClearCache();
}

Mirafen::Loomkit::MFManager* LoomkitFixture::BootHub() {
    Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
    return hub();
}

void LoomkitFixture::Relaunch() {
    RecreateWorld();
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
