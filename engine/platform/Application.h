#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"

namespace engine {

// Where the game runs. Values match the ones the game reports to its backend (Android = 2).
enum class Platform {
    Unknown = 0,
    IPhonePlayer = 1,
    Android = 2,
    LinuxPlayer = 3,
    LinuxEditor = 4,
    WindowsPlayer = 5,
    OSXPlayer = 6
};

// How the build was installed; Editor and DeveloperBuild count as test builds for the SDK.
enum class InstallMode { Unknown = 0, Store = 1, DeveloperBuild = 2, Adhoc = 3, Enterprise = 4, Editor = 5 };

// The running application: what it is, where it keeps its data, and the few requests it makes of the
// system. State is process-wide (the executable sets it once from its options); ResetSettings restores
// the build's defaults for tests.
class Application {
public:
    // LinuxPlayer on the desktop unless the executable forces another value (an Android-like run).
    static Platform platform();
    static void SetPlatform(Platform platform);

    static InstallMode installMode();
    static void SetInstallMode(InstallMode mode);
    static bool isEditor() { return installMode() == InstallMode::Editor; }
    // True when the engine was built without NDEBUG.
    static bool isDebugBuild();

    // The project version of the build ("0.1.0") unless set.
    static const std::string& version();
    static void SetVersion(std::string version);
    // The application id of the build ("com.mirafen.game") unless set.
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    // Package name of the installer as the system reports it; empty on the desktop.
    static const std::string& installerName();
    static void SetInstallerName(std::string name);

    // From LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty), unless forced.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);

    // The user's data folder: the folder set by SetDataPath (--data-dir), else $XDG_DATA_HOME/mirafen when
    // XDG_DATA_HOME is an absolute path, else ~/.local/share/mirafen. Created on demand; a failure is
    // logged and the path is still returned.
    static std::string dataPath();
    // An empty path goes back to the default folder.
    static void SetDataPath(std::string path);

    // Opens a URL with the desktop's handler (xdg-open, run without a shell). A malformed URL, a scheme
    // with no handler ("market://" on a desktop) or a missing xdg-open is logged and answers false.
    static bool OpenURL(std::string_view url);

    // Asks the current world to quit at the end of its frame.
    static void Quit();

    static void ResetSettings();
};

}  // namespace engine
