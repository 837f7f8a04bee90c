/*
 * Builds maps straight from the catalogue and checks that each is complete, and that badges, night
 * props and arenas act on it correctly. The first test walks through all the map numbers and
 * destroys each map before building the next. The others build one map and call its methods, with
 * progress coming from the fixture's data manager or from saved values. Navigation is tested by
 * sampling points, which shows whether a place can be walked on at that moment.
 */
#include <set>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/props/Box.h"
#include "game/gameplay/props/Nurse.h"
#include "game/gameplay/world/ArenaArea.h"
#include "game/gameplay/world/BadgesTrophees.h"
#include "game/gameplay/world/BossDoor.h"
#include "game/gameplay/world/GoArena.h"
#include "game/gameplay/world/GoHome.h"
#include "game/gameplay/world/Shop.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/WorldFixture.h"

namespace game_test {
namespace {

using Mirafen::Elements;
using Maps = GameWorldFixture;

// Turns the ground's colour into text so that a set can tell the maps apart. A missing ground,
// renderer or material gives an empty string instead of a crash; alpha is not compared.
std::string GroundColor(Mirafen::Map& map) {
    engine::Transform* ground = map.transform().Find("Ground");
    auto* renderer = ground ? ground->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->sharedMaterial()) return "";
    engine::Color c = renderer->sharedMaterial()->color();
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

// Every map carries what the player, the team, the pairs and the fights need, and looks like itself.
TEST_F(Maps, EveryMapHoldsTheWholeLevel) {
    std::set<std::string> grounds;
    for (int number = 0; number < catalogue->numberMaps; ++number) {
        // Adds the map's name to every failure inside this pass, as the checks themselves do not
        // say which map they looked at.
        SCOPED_TRACE("Map" + std::to_string(number));
        Mirafen::Map* map = BuildMap(number);
        ASSERT_NE(map, nullptr);
        grounds.insert(GroundColor(*map));

        // Has to be an ASSERT: the lines below follow these pointers.
        ASSERT_TRUE(map->monsterSpots && map->playerPos && map->botSpots && map->paths);
        EXPECT_GE(map->monsterSpots->childCount(), 6);
        EXPECT_GE(map->GetPath().size(), 2u);
        EXPECT_GE(map->botSpots->childCount(), 1);
        // The start values lie outside the expected heights, so the spots themselves set both
        // ends. Spots at 0, 0 and 2 give 2 > 0 + 1 and pass; spots all at 0 give 0 > 1 and fail.
        float highest = 0, lowest = 100;
        for (engine::Transform* spot : map->monsterSpots->children()) {
            highest = std::max(highest, spot->position().y);
            lowest = std::min(lowest, spot->position().y);
        }
        EXPECT_GT(highest, lowest + 1) << "a raised spot";

        Mirafen::FightingArea* area = map->fightingArea.get();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->monsterSpot && area->enemySpot && area->centerSpot && area->specialAttackSpot);
        EXPECT_GE(area->cameraSpots.size(), 2u);
        // COUNT comes after the last element, so its value is the number of themes needed to have
        // one for each element. The badges below follow the same rule.
        EXPECT_EQ(area->themes.size(), static_cast<size_t>(Elements::COUNT));

        ASSERT_TRUE(map->badgesTrophees);
        EXPECT_EQ(map->badgesTrophees->badges.size(), static_cast<size_t>(Elements::COUNT));
        EXPECT_FALSE(map->nightProps.empty());
        ASSERT_TRUE(map->clouds);
        EXPECT_NE(map->clouds->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
        ASSERT_TRUE(map->advetryContainer);

        EXPECT_NE(map->GetComponentInChildren<Mirafen::GoHome>(), nullptr);
        int parks = 0;
        for (auto* entrance : map->gameObject().GetComponentsInChildren<Mirafen::GoArena>()) {
            // The key is derived from the name of the entrance's parent object, so renaming that
            // object in a map can leave its arena without a catalogue entry.
            std::string key = Mirafen::Map::ArenaKey(entrance->transform().parent()->gameObject().name());
            EXPECT_TRUE(catalogue->GetArena(key)) << key;
            // Adds 1 for a park entrance and 0 for any other; each map must end with exactly one.
            parks += entrance->element == Elements::Park;
        }
        EXPECT_EQ(parks, 1);
        auto* door = map->GetComponentInChildren<Mirafen::BossDoor>();
        ASSERT_NE(door, nullptr);
        EXPECT_TRUE(door->portal && door->boss && door->boss->isBoss);
        auto* shop = map->GetComponentInChildren<Mirafen::Shop>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->doors.size(), 2u);
        EXPECT_FALSE(map->gameObject().GetComponentsInChildren<Mirafen::Box>().empty());
        EXPECT_NE(map->GetComponentInChildren<Mirafen::Nurse>(), nullptr);
        EXPECT_NE(map->transform().Find("WildMonsters/Spot0"), nullptr);

        // The ground around home and out to the fighting area is walkable.
        engine::NavMeshHit hit;
        // Looks for walkable ground within 1 unit of the point, so a spot placed slightly above
        // the floor still counts.
        EXPECT_TRUE(engine::NavMesh::SamplePosition(map->playerPos->position(), 1, hit));
        EXPECT_TRUE(engine::NavMesh::SamplePosition(area->monsterSpot->position(), 1, hit));
        std::vector<engine::Vector3> corners;
        // Two walkable points may still lie on separate islands, so a route from the end of the
        // path to the enemy spot is asked for as well.
        EXPECT_TRUE(engine::NavMesh::CalculatePath(map->GetPath().back()->position(),
                                                   area->enemySpot->position(), corners));

        // Removed at once, not at the end of a frame, so that this map is gone from the world when
        // the next one is built and sampled.
        engine::World::Current().DestroyImmediate(&map->gameObject());
    }
    // The set drops duplicates, so its size matches the number of maps only if no two grounds
    // share a colour.
    EXPECT_EQ(grounds.size(), static_cast<size_t>(catalogue->numberMaps));
}

TEST_F(Maps, TheBadgeBoardShowsBeatenArenasAndTakesTheLegacyCount) {
    // Arenas count from 1 and badges from 0: beating arena 2 lights badge 1 and no other.
    data->BeatArena(2);
    Mirafen::Map* map = BuildMap(0);
    auto& badges = map->badgesTrophees->badges;
    for (size_t i = 0; i < badges.size(); ++i)
        EXPECT_EQ(badges[i]->activeSelf(), i == 1) << i;

    // The legacy value is one more than the number of arenas beaten: 4 stands for arenas 1 to 3,
    // which light badges 0 to 2. Arena 2, already beaten, stays lit.
    Mirafen::Loomkit::ADataManager::SetInt(Mirafen::BadgesTrophees::ARENA_ELEMENT, 4);
    map->UpdateBadges();
    for (size_t i = 0; i < badges.size(); ++i)
        EXPECT_EQ(badges[i]->activeSelf(), i < 3) << i;

    // A damaged count marks no arena that does not exist.
    Mirafen::Loomkit::ADataManager::SetInt(Mirafen::BadgesTrophees::ARENA_ELEMENT, 2000000000);
    // Cleared so that the count below covers this update alone; the damaged value has to be
    // reported once, not once per arena.
    log().Clear();
    map->UpdateBadges();
    EXPECT_FALSE(data->IsArenaBeaten(7));
    EXPECT_EQ(log().Count("ARENA_ELEMENT"), 1) << log().Dump();
}

TEST_F(Maps, NightShowsTheNightPropsAndDayHidesThem) {
    Mirafen::Map* map = BuildMap(1);
    // The second argument differs between the two calls, yet the props follow the first one both
    // times, and they have switched by the time the call returns.
    map->SetNight(true, false);
    EXPECT_TRUE(map->isNight());
    for (auto& prop : map->nightProps)
        EXPECT_TRUE(prop->activeSelf());
    map->SetNight(false, true);
    EXPECT_FALSE(map->isNight());
    for (auto& prop : map->nightProps)
        EXPECT_FALSE(prop->activeSelf());
}

TEST_F(Maps, AnArenaHoldsTheNavMeshUntilItIsLeft) {
    Mirafen::Map* map = BuildMap(0);
    map->CreateOrActivateArenaArea(Elements::Water, "ArenamWaterm");
    Mirafen::ArenaArea* area = map->GetArenaArea(Elements::Water);
    ASSERT_NE(area, nullptr);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(area->playerSpot->position(), 1, hit));
    // Leaving gives the nav mesh back to the map: home can be walked on again and the arena spot
    // no longer can. The area object itself outlives this call, which is why its spot can still be
    // read below.
    map->LeaveArena();
    EXPECT_TRUE(engine::NavMesh::SamplePosition(map->playerPos->position(), 1, hit));
    EXPECT_FALSE(engine::NavMesh::SamplePosition(area->playerSpot->position(), 1, hit));
}

}  // namespace
}  // namespace game_test
