/*
 * Finds a scene's file by name and replaces the current world's scene with it. The folder list is
 * shared by the process, while the active name is kept as a service of each world. Loading reads
 * and compiles the file before it touches the world, so a failure up to that point changes
 * nothing.
 */
#include "engine/content/SceneManager.h"

#include "engine/content/ContentLog.h"
#include "engine/content/TemplateData.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::vector<std::filesystem::path>& folders() {
    static std::vector<std::filesystem::path> f;
    return f;
}

// Per world, so each test world starts with no scene.
struct SceneState : Service {
    std::string active;
};
}  // namespace

void SceneManager::SetSceneFolders(std::vector<std::filesystem::path> list) {
    folders() = std::move(list);
}
void SceneManager::AddSceneFolder(std::filesystem::path folder) {
    folders().push_back(std::move(folder));
}
const std::vector<std::filesystem::path>& SceneManager::sceneFolders() {
    return folders();
}

std::filesystem::path SceneManager::Resolve(std::string_view name) {
    // Without this an empty name would look for a file called ".json".
    if (name.empty()) return {};
    for (auto it = folders().rbegin(); it != folders().rend(); ++it) {
        std::filesystem::path file = *it / (std::string(name) + ".json");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool SceneManager::LoadScene(std::string_view name) {
    std::filesystem::path file = Resolve(name);
    if (file.empty()) {
        content::ReportProblem("no scene '" + std::string(name) + "' in the scene folders");
        return false;
    }
    // Read from disk on each call, not through the Resources cache.
    auto scene = Template::LoadFile(file, true);
    if (!scene) return false;
    World& world = World::Current();
    world.UnloadScene();
    auto& state = world.GetService<SceneState>();
    // Set before building, so code that runs during the build already sees the new name.
    state.active = std::string(name);
    {
        World::LoadScope scope(world);
        content::detail::Build(scene->data(), nullptr);
    }
    return true;
}

const std::string& SceneManager::activeSceneName() {
    return World::Current().GetService<SceneState>().active;
}

}  // namespace engine
