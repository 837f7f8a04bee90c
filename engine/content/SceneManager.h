#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Scenes are "<Name>.json" files ({"roots": [objects...]}, the template object format) in scene folders;
// a later folder wins, as with resource roots (shipped content/Scenes, then an overlay's Scenes).
class SceneManager {
public:
    static void SetSceneFolders(std::vector<std::filesystem::path> folders);
    static void AddSceneFolder(std::filesystem::path folder);
    static const std::vector<std::filesystem::path>& sceneFolders();
    // The scene file for a name, or empty.
    static std::filesystem::path Resolve(std::string_view name);

    // Destroys every non-persistent root of the current world, then builds the scene in one load: creation
    // hooks run before this returns, scene-start hooks on the next frame. A missing or unreadable scene is
    // logged and leaves the current scene in place (false).
    static bool LoadScene(std::string_view name);
    // The last scene loaded into the current world ("" before any).
    static const std::string& activeSceneName();
};

}  // namespace engine
