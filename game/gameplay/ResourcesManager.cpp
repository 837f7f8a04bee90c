/*
 * Looks up catalogue entries by name and picks the map template for the next world rebuild. The
 * template, effect, arena and colosseum lookups share one linear search that logs a miss and
 * returns null, so callers must check the result. GetMap chooses by the saved level and keeps its
 * choice in _mapLast until SetMapLast replaces it, while _GetMap loads a template into its slot of
 * _maps on first use. Awake corrects the map settings that this choice relies on.
 */
#include "game/gameplay/ResourcesManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/DataManager.h"
#include "loomkit/core/AResourcesManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(ResourcesManager, -1);
ENGINE_REFLECT(Dictionary, ENGINE_FIELD(name), ENGINE_FIELD_AS(template_, "template"));
ENGINE_REFLECT(DictionaryIcon, ENGINE_FIELD(name), ENGINE_FIELD(image));
ENGINE_REFLECT(ResourcesManager, ENGINE_FIELD(forceMap), ENGINE_FIELD(ignoreFirstMapRandom),
               ENGINE_FIELD(templates), ENGINE_FIELD(FX), ENGINE_FIELD(arena), ENGINE_FIELD(colosseum),
               ENGINE_FIELD(icons), ENGINE_FIELD(iconsType), ENGINE_FIELD(numberMaps),
               ENGINE_FIELD(pickupFx));

namespace {
const char* kPrefix = "[ResourcesManager] ";
}

void ResourcesManager::Awake() {
    MFBehaviour::Awake();
    RESOURCESMANAGER = this;
    // Corrected before ignoreFirstMapRandom, whose valid range depends on it: with numberMaps
    // raised from 0 to 1, 0 is the one start index left.
    if (numberMaps < 1) {
        engine::Log::Error(std::string(kPrefix) + "numberMaps is " + std::to_string(numberMaps) +
                           ": only Maps/Map0 is played");
        numberMaps = 1;
    }
    if (ignoreFirstMapRandom < 0 || ignoreFirstMapRandom >= numberMaps) {
        engine::Log::Error(std::string(kPrefix) + "ignoreFirstMapRandom " +
                           std::to_string(ignoreFirstMapRandom) + " is outside 0.." +
                           std::to_string(numberMaps - 1) + ": using 0");
        ignoreFirstMapRandom = 0;
    }
    _maps.assign(static_cast<size_t>(numberMaps), nullptr);
}

// The list name serves just the log message, so that a miss tells which catalogue lacks the entry.
std::shared_ptr<engine::Template> ResourcesManager::Find(const std::vector<Dictionary>& list,
                                                         const std::string& name,
                                                         const char* listName) const {
    for (const Dictionary& entry : list)
        if (entry.name == name) return entry.template_;
    engine::Log::Error(std::string(kPrefix) + "no " + listName + " named \"" + name + "\"");
    return nullptr;
}

std::shared_ptr<engine::Template> ResourcesManager::GetTemplate(const std::string& name) const {
    return Find(templates, name, "template");
}

std::shared_ptr<engine::Template> ResourcesManager::GetFX(const std::string& name) const {
    return Find(FX, name, "FX");
}

std::shared_ptr<engine::Template> ResourcesManager::GetArena(const std::string& name) const {
    return Find(arena, name, "arena");
}

std::shared_ptr<engine::Template> ResourcesManager::GetColosseum(const std::string& name) const {
    return Find(colosseum, name, "colosseum");
}

std::shared_ptr<engine::Sprite> ResourcesManager::GetIcon(const std::string& name) const {
    for (const DictionaryIcon& entry : icons)
        if (entry.name == name) return entry.image;
    engine::Log::Error(std::string(kPrefix) + "no icon named \"" + name + "\"");
    return nullptr;
}

std::shared_ptr<engine::Template> ResourcesManager::GetMap() {
    // Holding the choice keeps the map the same across rebuilds, even when it was drawn at random.
    // A failed load leaves _mapLast null, so the next call chooses again.
    if (_mapLast) return _mapLast;
    int i = DATAMANAGER->GetLevel() - 1;
    // With 5 maps, level 3 gives index 2 and loads Maps/Map2; level 6 gives index 5, past the last
    // map, so one is drawn at random from ignoreFirstMapRandom on.
    if (i >= numberMaps) i = engine::Random::Range(ignoreFirstMapRandom, numberMaps);
    _mapLast = _GetMap(i);
    return _mapLast;
}

std::shared_ptr<engine::Template> ResourcesManager::_GetMap(int num) {
    // Covers a call made before Awake has sized the slots.
    if (_maps.empty()) _maps.assign(static_cast<size_t>(std::max(numberMaps, 1)), nullptr);
    int count = static_cast<int>(_maps.size());
    // Wraps a number of either sign into the slots: with 5 slots, 7 gives 2 and -1 gives 4, where
    // a single % would leave -1.
    int slot = ((num % count) + count) % count;
    // A reference, so that the load below fills the slot itself. A failed load leaves it null and
    // is tried again on the next request.
    auto& cached = _maps[static_cast<size_t>(slot)];
    if (!cached) {
        std::string path = PATH_MAP + "Map" + std::to_string(slot);
        cached = Loomkit::AResourcesManager::Load<engine::Template>(path);
        if (!cached) engine::Log::Error(std::string(kPrefix) + "map template \"" + path + "\" does not load");
    }
    return cached;
}

}  // namespace Mirafen
