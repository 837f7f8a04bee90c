/*
 * Keeps the process-wide settings in one record and answers the getters from it, with fallbacks
 * from the environment where language or data folder is not set. Setters change only that record.
 * The data folder is worked out and created again on each dataPath call, so a new override counts
 * from the next call. Opening a URL and quitting are passed on to UrlOpener and the current World.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"

#ifndef MIRAFEN_VERSION
#error "MIRAFEN_VERSION comes from the build"
#endif
#ifndef MIRAFEN_APP_ID
#error "MIRAFEN_APP_ID comes from the build"
#endif

namespace engine {
namespace {

// The member initialisers are the defaults that ResetSettings returns to, so a new setting needs
// its default here.
struct Settings {
    Platform platform = Platform::LinuxPlayer;
    InstallMode installMode = InstallMode::Unknown;
    std::string version = MIRAFEN_VERSION;
    std::string identifier = MIRAFEN_APP_ID;
    std::string installerName;
    std::optional<SystemLanguage> language;
    std::string dataPath;
    std::string lastFailedPath;  // a folder that could not be made is logged once
};

// Built on first use, so it does not depend on the order of static initialisation. The string
// getters return references into this object, and a later setter or reset changes what they show.
Settings& settings() {
    static Settings s;
    return s;
}

// Treats an empty variable as unset, so callers move on to their next source.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    // The passwd entry lives in storage that a later call may overwrite, so pw_dir is copied into
    // the returned string at once.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string DefaultDataPath() {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/mirafen";
    std::string home = HomeFolder();
    if (!home.empty()) return home + "/.local/share/mirafen";
    // The error_code overload reports failure through an empty path instead of an exception; the
    // last line then uses /tmp.
    std::error_code ec;
    std::string tmp = std::filesystem::temp_directory_path(ec).string();
    Log::Warning("No home folder: the data folder falls back to the temporary folder");
    return (tmp.empty() ? std::string("/tmp") : tmp) + "/mirafen";
}

}  // namespace

Platform Application::platform() {
    return settings().platform;
}
void Application::SetPlatform(Platform platform) {
    settings().platform = platform;
}

InstallMode Application::installMode() {
    return settings().installMode;
}
void Application::SetInstallMode(InstallMode mode) {
    settings().installMode = mode;
}

bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

const std::string& Application::version() {
    return settings().version;
}
void Application::SetVersion(std::string version) {
    settings().version = std::move(version);
}
const std::string& Application::identifier() {
    return settings().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    settings().identifier = std::move(identifier);
}
const std::string& Application::installerName() {
    return settings().installerName;
}
void Application::SetInstallerName(std::string name) {
    settings().installerName = std::move(name);
}

SystemLanguage Application::systemLanguage() {
    if (settings().language) return *settings().language;
    // Only the first non-empty variable counts, even if its locale is not recognised. With
    // LC_ALL=C and LANG=fr_FR, "C" is converted and LANG is not read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = NonEmptyEnv(name)) return SystemLanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

void Application::SetSystemLanguage(std::optional<SystemLanguage> language) {
    settings().language = language;
}

std::string Application::dataPath() {
    Settings& s = settings();
    std::string path = s.dataPath.empty() ? DefaultDataPath() : s.dataPath;
    std::error_code ec;
    // Makes missing parents too, and an existing folder is no error.
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        if (s.lastFailedPath != path) {
            Log::Error("Could not create the data folder '" + path +
                       "': " + (ec ? ec.message() : "not a folder"));
            s.lastFailedPath = path;
        }
    } else if (s.lastFailedPath == path) {
        // A success forgets the earlier failure, so the same folder is logged again if it fails
        // later.
        s.lastFailedPath.clear();
    }
    return path;
}

void Application::SetDataPath(std::string path) {
    // Callers append "/" and a file name, so trailing slashes go: "/data//" becomes "/data". The
    // size test keeps the root "/" whole.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    settings().dataPath = std::move(path);
}

bool Application::OpenURL(std::string_view url) {
    return UrlOpener::Open(url);
}

void Application::Quit() {
    if (!World::Exists()) {
        Log::Warning("Application.Quit: no world is running");
        return;
    }
    World::Current().RequestQuit();
}

void Application::ResetSettings() {
    // Assigns into the same object, so its address stays valid. UrlOpener holds its program
    // outside this record and needs its own call.
    settings() = Settings{};
    UrlOpener::SetProgram("");
}

}  // namespace engine
