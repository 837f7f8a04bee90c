#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "loomkit/core/MFBootstrapper.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/SettingManager.h"
#include "loomkit/services/SettingsWindow.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/support/WorldFixture.h"

namespace settings_test {

inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("MIRAFEN_SOURCE_DIR");
    return dir ? dir : ".";
}
inline std::filesystem::path BinaryDir() {
    const char* dir = std::getenv("MIRAFEN_BINARY_DIR");
    return dir ? dir : ".";
}
// A shipped resource file as text.
inline std::string ReadShipped(const std::string& relativePath) {
    std::ifstream in(SourceDir() / "content" / "Resources" / relativePath);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The JSON text with some fields replaced.
inline std::string WithFields(const std::string& text,
                              const std::vector<std::pair<std::string, nlohmann::json>>& fields) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, true, true);
    for (const auto& [name, value] : fields)
        json[name] = value;
    return json.dump(2);
}

// The shipped hub and windows on the headless phone screen, a developer build in English, and a desktop
// whose URL handlers are the test's own (none unless a test adds one). Everything is driven by taps.
class SettingsFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        const std::string t = tempDir().string();
        env.Set("XDG_CONFIG_HOME", t + "/config");
        env.Set("XDG_CONFIG_DIRS", t + "/etc");
        env.Set("XDG_DATA_DIRS", t + "/usr/share");
        engine::Application::ResetSettings();
        engine::Application::SetInstallMode(engine::InstallMode::DeveloperBuild);
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        engine::Screen::ResetToDefaults();
        engine::Haptics::ClearRequests();
        // The desktop's URL opener is a script that writes down each URL it is given.
        opener = t + "/opener";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.urls\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        engine::UrlOpener::SetProgram(opener);
        overlay = tempDir() / "overlay";
        std::filesystem::create_directories(overlay);
        engine::Resources::SetRoots(
            {SourceDir() / "content" / "Resources", BinaryDir() / "generated" / "Resources", overlay});
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::UrlOpener::Reap(true);
        world_.reset();
        engine::Resources::SetRoots({});
        engine::Resources::ClearCache();
        engine::Application::ResetSettings();
        WorldFixture::TearDown();
    }

    // A resource of the test's own, standing over the shipped one of the same path.
    void WriteResource(const std::string& relativePath, const std::string& text) {
        auto file = overlay / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }

    // Starts the SDK as the game does and runs its first frame.
    Mirafen::Loomkit::MFManager* Boot() {
        Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
        Step();
        return hub();
    }
    // The next launch on the same saved data.
    Mirafen::Loomkit::MFManager* Relaunch() {
        RecreateWorld();
        engine::Resources::ClearCache();
        return Boot();
    }
    Mirafen::Loomkit::MFManager* hub() const { return Mirafen::Loomkit::MFManager::instance.get(); }
    Mirafen::Loomkit::SettingsWindow* window() const {
        auto* h = hub();
        auto* settings = h ? h->settingManager() : nullptr;
        return settings ? settings->settingsWindow.get() : nullptr;
    }
    // The title screen's settings button.
    void OpenSettings() {
        ASSERT_TRUE(window()) << log().Dump();
        hub()->settingManager()->Show();
        Step();
    }

    // An object of the settings window by its path from the window ("Window/bClose").
    engine::GameObject* Find(const std::string& path) const {
        engine::Transform* t = window() ? window()->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }

    engine::Input& input() { return engine::Input::Of(world()); }
    engine::ui::EventSystem& events() { return engine::ui::EventSystem::Of(world()); }

    // A finger down and up at a screen point, in the same frame.
    void TapAt(engine::Vector2 p) {
        input().InjectDown(0, p);
        input().InjectUp(0, p);
        Step();
    }
    // A tap at the centre of a widget, which must be visible and take it.
    void Tap(engine::GameObject* widget) {
        ASSERT_TRUE(widget);
        std::string why;
        ASSERT_TRUE(events().CanTap(*widget, &why)) << widget->name() << ": " << why;
        TapAt(engine::ui::EventSystem::ScreenCentre(*engine::ui::RectTransform::Of(*widget)));
    }
    void Tap(const std::string& path) { Tap(Find(path)); }
    bool CanTap(engine::GameObject* widget) { return widget && events().CanTap(*widget); }
    // Types into a text field as the on-screen keyboard does: a tap to focus it, then the keys.
    void Type(engine::GameObject* field, const std::string& text) {
        Tap(field);
        auto* input = field ? field->GetComponent<engine::ui::InputField>() : nullptr;
        ASSERT_TRUE(input);
        ASSERT_TRUE(input->isFocused());
        input->SetTextFromKeyboard(text);
        Step();
    }
    // URLs of a scheme have a handler on this desktop from now on (web addresses always have one).
    void AddUrlHandler(const std::string& scheme) {
        std::filesystem::create_directories(tempDir() / "applications");
        std::ofstream(tempDir() / "applications" / "mimeapps.list", std::ios::app)
            << "[Default Applications]\nx-scheme-handler/" << scheme << "=handler.desktop\n";
    }
    // The URLs the desktop was asked to open, one a line.
    std::string OpenedUrls() {
        engine::UrlOpener::Reap(true);
        std::ifstream in(opener + ".urls");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ScopedEnv env;
    std::string opener;
    std::filesystem::path overlay;
};

}  // namespace settings_test
