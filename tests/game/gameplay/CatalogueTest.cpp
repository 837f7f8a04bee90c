/*
 * Checks how the catalogue picks a map for the stored level and resolves templates, effects,
 * arenas and icons by name. GetMap holds on to its choice, so the tests clear it with
 * SetMapLast(nullptr) before expecting a new one. Beneath it, _GetMap wraps the number, loads the
 * template and caches it. The last test walks a list of names and fails on any that the shipped
 * data does not resolve.
 */
#include <set>
#include <string>

#include "engine/content/Enum.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Random.h"
#include "game/gameplay/props/ItemType.h"
#include "game/gameplay/world/Elements.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/WorldFixture.h"

namespace game_test {
namespace {

using Mirafen::Loomkit::ADataManager;
using Catalogue = GameWorldFixture;

// The map number a level builds, read from the template's root name ("Map3" is 3).
int MapNumberOf(const std::shared_ptr<engine::Template>& t) {
    // A missing template gives -1, which matches no expected map, so the test fails on the
    // comparison and not on a null pointer.
    if (!t) return -1;
    return std::stoi(t->rootNames().at(0).substr(3));
}

// The bounds in the tests below, 2 to 4 for random maps, rest on these two numbers.
TEST_F(Catalogue, ShipsFiveMapsPastTheFirstTwo) {
    EXPECT_EQ(catalogue->numberMaps, 5);
    EXPECT_EQ(catalogue->ignoreFirstMapRandom, 2);
}

TEST_F(Catalogue, LevelsPlayTheMapsInOrderThenRandomOnesPastTheFirstTwo) {
    struct Case {
        int level;
        int map;
    };
    // Levels count from 1 and maps from 0, so the first five levels play map level - 1.
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 4}}) {
        ADataManager::SetInt("LEVEL", c.level);
        catalogue->SetMapLast(nullptr);
        EXPECT_EQ(MapNumberOf(catalogue->GetMap()), c.map) << "level " << c.level;
    }
    std::set<int> seen;
    // These 55 levels are past the last map; together their draws must reach maps 2, 3 and 4 and
    // no others.
    for (int level = 6; level <= 60; ++level) {
        ADataManager::SetInt("LEVEL", level);
        catalogue->SetMapLast(nullptr);
        int map = MapNumberOf(catalogue->GetMap());
        EXPECT_GE(map, 2) << "level " << level;
        EXPECT_LE(map, 4) << "level " << level;
        seen.insert(map);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(Catalogue, PastTheLastMapTheDrawComesFromTheGenerator) {
    // The scripted 3 comes back as map 3, so the draw is the map number itself and not an offset
    // from the first random map.
    ScriptRandom().Push(3);
    ADataManager::SetInt("LEVEL", 9);
    EXPECT_EQ(MapNumberOf(catalogue->GetMap()), 3);
}

TEST_F(Catalogue, TheChoiceStaysUntilCleared) {
    auto first = catalogue->GetMap();
    data->NextLevel();
    // The level has moved on, yet the held template is returned; once cleared, level 2 gives map
    // 1.
    EXPECT_EQ(catalogue->GetMap(), first);
    catalogue->SetMapLast(nullptr);
    EXPECT_EQ(MapNumberOf(catalogue->GetMap()), 1);
}

TEST_F(Catalogue, MapTemplatesLoadOnceAndStayCached) {
    auto map = catalogue->_GetMap(2);
    ASSERT_TRUE(map);
    // Emptying the resource cache shows that the catalogue keeps its own reference to the
    // template.
    engine::Resources::ClearCache();
    EXPECT_EQ(catalogue->_GetMap(2), map);
    // With five maps, 7 wraps to 2.
    EXPECT_EQ(catalogue->_GetMap(7), map);  // number modulo the count
}

TEST_F(Catalogue, AMissingMapIsLoggedAndGivesNone) {
    // With a count of 6 the number 5 no longer wraps to map 0, so the lookup goes to Maps/Map5,
    // which does not exist.
    catalogue->numberMaps = 6;
    catalogue->_maps.clear();
    EXPECT_FALSE(catalogue->_GetMap(5));
    EXPECT_TRUE(log().Contains("Maps/Map5")) << log().Dump();
}

TEST_F(Catalogue, FirstEntryOfANameWinsAndAMissingNameIsLogged) {
    auto a = engine::Resources::Load<engine::Template>("Templates/Candy");
    auto b = engine::Resources::Load<engine::Template>("Templates/Cookie");
    catalogue->templates = {{"Twice", a}, {"Twice", b}};
    EXPECT_EQ(catalogue->GetTemplate("Twice"), a);
    log().Clear();
    // Names are case-sensitive. The log was cleared just before, so the count of one belongs to
    // this lookup.
    EXPECT_FALSE(catalogue->GetTemplate("twice"));
    EXPECT_EQ(log().Count("\"twice\""), 1) << log().Dump();
}

// Every name the game looks up resolves in the shipped catalogue.
TEST_F(Catalogue, EveryNameTheGameAsksForIsThere) {
    std::vector<std::string> templates = {
        "CandyDroppable", "CookieDroppable", "XpDroppable", "BigXpDroppable", "Candy", "Cookie", "Egg"};
    // The Badge names are built from the enum's own spelling, so renaming an element also means
    // renaming its catalogue entry. COUNT is skipped because it has no entry.
    for (auto e : engine::EnumValues<Mirafen::Elements>())
        if (e != Mirafen::Elements::COUNT) templates.push_back("Badge" + engine::EnumName(e));
    std::vector<std::string> fx = {"LevelUpEffect", "ReviveEffect", "PuffEffect",   "HitEffect",
                                   "StunEffect",    "CandyEffect",  "CookieEffect", "ChargeEffect"};
    // Each item type needs an effect named after it, so adding a type without one fails here.
    for (auto t : engine::EnumValues<Mirafen::ItemType>())
        if (t != Mirafen::ItemType::COUNT) fx.push_back(engine::EnumName(t) + "DroppableEffect");
    for (auto& name : templates)
        EXPECT_TRUE(catalogue->GetTemplate(name)) << name;
    for (auto& name : fx)
        EXPECT_TRUE(catalogue->GetFX(name)) << name;
    for (auto& name : {"Wood", "Water", "Rock", "Park"})
        EXPECT_TRUE(catalogue->GetArena(name)) << name;
    for (auto& name : {"Fight", "Box", "BadgeWood", "BadgeWater", "BadgeEarth", "Training", "Adoption",
                       "Evolution", "Ultimate", "Revive"})
        EXPECT_TRUE(catalogue->GetIcon(name)) << name;
    // The size is asserted first because the loop below would pass on an empty list.
    ASSERT_EQ(catalogue->iconsType.size(), 6u);
    for (auto& sprite : catalogue->iconsType)
        EXPECT_TRUE(sprite);
    EXPECT_TRUE(catalogue->pickupFx);
}

}  // namespace
}  // namespace game_test
