/*
 * Fills the effect and music catalogues from two resource folders, once, whether Awake or an
 * outside caller gets to Load first.
 */
#include "loomkit/core/SoundResourcesManager.h"

#include "engine/core/TypeRegistry.h"
#include "loomkit/core/AResourcesManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(SoundResourcesManager, -15);

void SoundResourcesManager::Awake() {
    Load();
}

void SoundResourcesManager::Load() {
    if (_loaded) return;
    // Set before the loading starts, so every later call returns at once.
    _loaded = true;
    for (auto& [name, clip] : AResourcesManager::LoadDictionary<engine::AudioClip>("Sounds/Effects"))
        effects[name] = clip;
    for (auto& [name, clip] : AResourcesManager::LoadDictionary<engine::AudioClip>("Sounds/Musics"))
        musics[name] = clip;
}

}  // namespace Mirafen::Loomkit
