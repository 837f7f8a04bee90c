#include "loomkit/core/AResourcesManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

void AResourcesManager::UnloadUnusedAssets() {
    // What something still holds stays, so a later load returns that same object.
    engine::Resources::UnloadUnused();
}

std::string AResourcesManager::LoadedLine(std::string_view path, size_t count, const std::string& typeName) {
    // Appended, not prefixed: GCC 12 misreads a literal + temporary as an overlapping copy.
    std::string line(1, '[');
    line.append(path)
        .append("] : ")
        .append(std::to_string(count))
        .append(" ")
        .append(typeName)
        .append(" load !");
    return line;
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
