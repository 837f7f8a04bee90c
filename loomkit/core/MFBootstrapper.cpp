#include "loomkit/core/MFBootstrapper.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Boot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_BEFORE_SCENE_LOAD(&MFBootstrapper::ExecuteMFManager);

void MFBootstrapper::ExecuteMFManager() {
    if (MFManager::instance) return;
    auto hubTemplate = engine::Resources::Load<engine::Template>("MFManager");
    if (!hubTemplate) {
        engine::Log::Error("[Loomkit] MFManager template not found: the game runs without its SDK");
        return;
    }
    engine::GameObject* hub = engine::Instantiate(*hubTemplate);
    if (engine::IsAlive(hub)) engine::DontDestroyOnLoad(*hub);
}

}  // namespace Mirafen::Loomkit
