/*
 * Holds one level's world and switches it between day and night and between open ground and arena.
 * Awake builds the nav mesh, and the bots' destinations and the path are read from child
 * transforms placed in the scene. An arena visit runs in order through CreateOrActivateArenaArea,
 * SetupFightingArea and LeaveArena, which share _arenaArea as the key of the area in use. Areas
 * stay in _arenas after a visit, so a later one finds them again.
 */
#include "game/gameplay/world/Map.h"

#include "engine/content/Enum.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/world/ArenaArea.h"
#include "game/gameplay/world/BadgesTrophees.h"
#include "game/menus/MenuGame.h"

namespace Mirafen {

ENGINE_REGISTER_ENUM(Elements, Normal, Wood, Water, Rock, Park, COUNT);
ENGINE_REGISTER_COMPONENT(Map, 0);
ENGINE_REFLECT(Map, ENGINE_FIELD(monsterSpots), ENGINE_FIELD(paths), ENGINE_FIELD(botSpots),
               ENGINE_FIELD(playerPos), ENGINE_FIELD(fightingArea), ENGINE_FIELD(badgesTrophees),
               ENGINE_FIELD(_element), ENGINE_FIELD(nightProps), ENGINE_FIELD(propToHide),
               ENGINE_FIELD(propToShow), ENGINE_FIELD(nursery), ENGINE_FIELD(advetryContainer),
               ENGINE_FIELD(clouds));

// The map's walkable ground becomes the nav mesh before anything on it looks for a path.
void Map::Awake() {
    MFBehaviour::Awake();
    if (auto* surface = GetComponent<engine::NavMeshSurface>()) surface->BuildNavMesh();
}

std::vector<Duo*> Map::ActiveDuos() const {
    return gameObject().GetComponentsInChildren<Duo>(false);
}

// With first set, a daytime call leaves the duos' levels alone and just switches the props; a
// night call changes the levels either way.
void Map::SetNight(bool night, bool first) {
    for (auto& prop : nightProps)
        if (prop) prop->SetActive(night);
    if (night) {
        for (Duo* duo : ActiveDuos())
            duo->SetMonsterLevelNight(-1);
    } else if (!first) {
        for (Duo* duo : ActiveDuos())
            duo->SetMonsterLevel(-1);
    }
    _isNight = night;
}

void Map::RefreshDuos() {
    for (Duo* duo : ActiveDuos())
        duo->Reset(true);
}

engine::Transform* Map::GetRandomDestination() {
    // Checked up front because there is no child to draw from an empty holder; callers must expect
    // null.
    if (!botSpots || botSpots->childCount() == 0) {
        engine::Log::Error("[Map] " + gameObject().name() + " has no bot spots");
        return nullptr;
    }
    return botSpots->GetChild(engine::Random::Range(0, botSpots->childCount()));
}

const std::vector<engine::Transform*>& Map::GetPath() {
    // The list is gathered once and then kept, even when it came out empty, so children added to
    // paths later do not show up in it.
    if (!_pathBuilt) {
        _pathBuilt = true;
        _path.clear();
        if (paths)
            for (int i = 0; i < paths->childCount(); ++i)
                _path.push_back(paths->GetChild(i));
    }
    return _path;
}

// For example, "GomWoodm1" has its first "m" at 2 and its second at 7, so the four characters from
// 3 give "Wood". A name whose sole "m" is its last letter, such as "Room", also gives an empty
// key.
std::string Map::ArenaKey(const std::string& name) {
    size_t first = name.find('m');
    if (first == std::string::npos) return "";
    size_t second = name.find('m', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

ArenaArea* Map::GetArenaArea(Elements element) const {
    auto it = _arenas.find(element);
    return it == _arenas.end() ? nullptr : it->second.get();
}

void Map::SetMiniMapButton(bool active) {
    MenuGame* hud = GAME ? GAME->menuGame.get() : nullptr;
    if (hud && hud->bMiniMap) hud->bMiniMap->gameObject().SetActive(active);
}

// The element is recorded first, since SetupFightingArea and LeaveArena look the area up by it. An
// area built on an earlier visit is just switched back on, and the name is not read again.
void Map::CreateOrActivateArenaArea(Elements element, const std::string& name) {
    SetMiniMapButton(false);
    _arenaArea = element;
    _isArena = true;
    if (ArenaArea* area = GetArenaArea(element)) {
        area->gameObject().SetActive(true);
        return;
    }
    std::string key = ArenaKey(name);
    if (key.empty()) {
        engine::Log::Error("[Map] arena entrance \"" + name +
                           "\" names no arena: its parent name needs an \"m\"");
        return;
    }
    std::shared_ptr<engine::Template> arenaTemplate = RESOURCESMANAGER->GetArena(key);
    if (!arenaTemplate) return;
    engine::GameObject* created = engine::Instantiate(arenaTemplate, GAME->trash.get());
    ArenaArea* area = engine::IsAlive(created) ? created->GetComponent<ArenaArea>() : nullptr;
    if (!area) {
        engine::Log::Error("[Map] arena template \"" + key + "\" has no ArenaArea");
        return;
    }
    // Stored after the ArenaArea check, so the lookup does not hand out an object that lacks one.
    _arenas[element] = area;
}

void Map::SetupFightingArea() {
    if (ArenaArea* area = GetArenaArea(_arenaArea)) area->InitArena();
    if (advetryContainer) advetryContainer->SetActive(false);
}

void Map::LeaveArena() {
    if (ArenaArea* area = GetArenaArea(_arenaArea)) {
        // The area is switched off rather than destroyed, which lets the next visit with the same
        // element reuse it.
        area->gameObject().SetActive(false);
        SetMiniMapButton(true);
        _isArena = false;
    }
    if (advetryContainer) advetryContainer->SetActive(true);
}

std::string Map::GetArenaTypeName() const {
    // Names the map's own element, which is separate from _arenaArea, the element of the entrance
    // last taken.
    return engine::EnumName(_element);
}

void Map::UpdateBadges() {
    if (badgesTrophees) badgesTrophees->UpdateBadges();
}

}  // namespace Mirafen
