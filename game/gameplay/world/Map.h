#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/world/Elements.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

class ArenaArea;
class BadgesTrophees;
class Duo;
class FightingArea;

// One level's world, instanced under the Game object at every entry into Home: spots and paths, the fighting
// area, the badge board, night props, clouds, the in-game ad holder and the arena areas created on demand.
class Map : public Loomkit::MFBehaviour {
public:
    void SetNight(bool night, bool first);
    void RefreshDuos();
    engine::Transform* GetRandomDestination();
    const std::vector<engine::Transform*>& GetPath();
    void CreateOrActivateArenaArea(Elements element, const std::string& name);
    void SetupFightingArea();
    void LeaveArena();
    std::string GetArenaTypeName() const;
    void UpdateBadges();

    // The arena key of an entrance's parent name: the text between the first and the second lower-case "m"
    // (or to the end). Empty when the name holds no "m".
    static std::string ArenaKey(const std::string& name);

    bool isNight() const { return _isNight; }
    bool isArena() const { return _isArena; }
    ArenaArea* GetArenaArea(Elements element) const;

    bool lowestMobSet = false;
    bool highestMobSet = false;
    engine::Ref<engine::Transform> monsterSpots;
    engine::Ref<engine::Transform> paths;
    engine::Ref<engine::Transform> botSpots;
    engine::Ref<engine::Transform> playerPos;
    engine::Ref<FightingArea> fightingArea;
    engine::Ref<BadgesTrophees> badgesTrophees;
    Elements _arenaArea = Elements::Normal;
    std::map<Elements, engine::Ref<ArenaArea>> _arenas;
    Elements _element = Elements::Normal;
    std::vector<engine::Transform*> _path;
    std::vector<engine::Ref<engine::GameObject>> nightProps;
    std::vector<engine::Ref<engine::GameObject>> propToHide;
    std::vector<engine::Ref<engine::GameObject>> propToShow;
    engine::Ref<engine::GameObject> nursery;
    engine::Ref<engine::GameObject> advetryContainer;
    engine::Ref<engine::GameObject> clouds;

protected:
    void Awake() override;

private:
    std::vector<Duo*> ActiveDuos() const;
    void SetMiniMapButton(bool active);

    bool _isNight = false;
    bool _isArena = false;
    bool _pathBuilt = false;
};

}  // namespace Mirafen
