/*
 * Points resource lookup at shipped content, generated content and an optional per-test overlay,
 * and puts application settings back around each test. The base SetUp must run first, since the
 * overlay lies in its temporary folder. UseRoots installs the root list and empties the cache;
 * WriteResource turns the overlay on.
 */
#include "tests/support/ContentFixture.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"

namespace testing_support {

std::filesystem::path ContentFixture::SourceDir() {
    const char* dir = std::getenv("MIRAFEN_SOURCE_DIR");
    return dir ? dir : ".";
}

std::filesystem::path ContentFixture::BinaryDir() {
    const char* dir = std::getenv("MIRAFEN_BINARY_DIR");
    return dir ? dir : ".";
}

void ContentFixture::SetUp() {
    WorldFixture::SetUp();
    engine::Application::ResetSettings();
    engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    engine::Screen::ResetToDefaults();
    overlay_ = tempDir() / "overlay";
    UseRoots();
}

void ContentFixture::TearDown() {
    // The world goes while the roots and settings it ran under still stand; the base teardown then
    // finds the pointer already empty.
    world_.reset();
    engine::Resources::SetRoots({});
    engine::Resources::ClearCache();
    engine::Application::ResetSettings();
    WorldFixture::TearDown();
}

void ContentFixture::UseRoots() {
    std::vector<std::filesystem::path> roots{SourceDir() / "content" / "Resources",
                                             BinaryDir() / "generated" / "Resources"};
    if (overlayInRoots_) roots.push_back(overlay_);
    engine::Resources::SetRoots(roots);
    // Assets changed in memory (the configuration in store builds) must not leak into the next test.
    engine::Resources::ClearCache();
}

void ContentFixture::WriteResource(const std::string& relativePath, const std::string& text) {
    auto file = overlay_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    // The overlay joins the roots at the first write, so a test that writes nothing runs on two
    // roots.
    if (!overlayInRoots_) {
        overlayInRoots_ = true;
        UseRoots();
    }
    engine::Resources::ClearCache();
}

}  // namespace testing_support
