#include "loomkit/core/AResourcesManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

void AResourcesManager::UnloadUnusedAssets() {
    engine::Resources::ClearCache();
}

std::string AResourcesManager::LoadedLine(std::string_view path, size_t count, const std::string& typeName) {
    return "[" + std::string(path) + "] : " + std::to_string(count) + " " + typeName + " load !";
}

void AResourcesManager::DebugLog(const std::string& message) {
    // Outside a running world (content tools) the line is always written.
    if (engine::World::Exists()) {
        MFManager* hub = MFManager::instance.get();
        if (!hub || !hub->mfConfig || !HasFlag(hub->mfConfig->activeLogs, MFLogCategories::LKResourceLoad))
            return;
    }
    engine::Log::Info("[Loomkit - Ressource Loader] " + message);
}

}  // namespace Mirafen::Loomkit
