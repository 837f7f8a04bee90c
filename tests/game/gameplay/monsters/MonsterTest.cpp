/*
 * Checks how a monster levels up, takes damage, reacts to the weather and is knocked out, inside a
 * loaded game scene. A typical test fills the saved keys, spawns a catalogue species, runs Init,
 * and then compares the monster, its stats bar and the store. Keys have to be written before Init,
 * since that is when a monster takes them in. Rows of a table share one store, log and scene, so
 * tests that spawn a monster per row also destroy it at the end of the row.
 */
#include <cmath>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/world/DayNightManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Monster;
using Mirafen::MonsterStatsBar;
using Mirafen::MonsterType;
using Mirafen::Weather;
using Mirafen::Loomkit::ADataManager;

class MonsterTest : public GameSceneFixture {
protected:
    // The base fixture comes first, then LoadGame; Spawn needs the catalogue and the map that are
    // reached through game().
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
    }
    // A fresh instance of a species from the catalogue, on the current map.
    Monster* Spawn(int species, bool enemy) {
        // EXPECT_NE records a failure and carries on, because a function that returns a value
        // cannot use ASSERT_NE. The early return then avoids dereferencing a null entry. Callers
        // use the result unchecked, so the species has to be in the catalogue.
        const Mirafen::MonsterAdopt* entry = game()->menuAdopt->Find(species);
        EXPECT_NE(entry, nullptr) << species;
        if (!entry) return nullptr;
        engine::GameObject* go = engine::Instantiate(entry->monster, &game()->map->transform());
        Monster* m = go->GetComponent<Monster>();
        // Set before the caller runs Init, so Init already sees which side the monster is on.
        m->isEnemy = enemy;
        return m;
    }
    // The stat keys end with the species index, as in MONSTER_XP6, while the knock-out key starts
    // with it, as in 6_DEAD.
    static bool AnyKeyOf(int index) {
        for (const char* key : {"MONSTER_LEVEL", "MONSTER_XP", "MONSTER_LOVE"})
            if (ADataManager::HasKey(std::string(key) + std::to_string(index))) return true;
        return ADataManager::HasKey(std::to_string(index) + "_DEAD");
    }
};

// A level costs a flat 100 and the rest is kept. From level 3 with 80 saved, a gain of 5 is 5 / 3
// x 100 = 166.67; the sum 246.67 pays for two levels and leaves 46.67 at level 5. At level 200 a
// gain of 1 would be 0.5, so the minimum of 10 applies.
TEST_F(MonsterTest, ExperienceLevelsUpAndKeepsTheRemainder) {
    struct Case {
        int level;
        float savedXp;
        int gain;  // EarnXp argument
        int expectedLevel;
        float expectedXp;
    };
    // Gains: enemy level / level x 100, at least 10.
    for (Case c : {Case{3, 80, 5, 5, 46.6667f}, Case{4, 30, 4, 5, 30}, Case{5, 0, 1, 5, 20},
                   Case{200, 0, 1, 200, 10}, Case{5, 0, 10, 7, 0}}) {
        ADataManager::SetInt("MONSTER_LEVEL0", c.level);
        ADataManager::SetFloat("MONSTER_XP0", c.savedXp);
        Monster* m = Spawn(0, false);
        m->Init();
        m->EarnXp(c.gain);
        EXPECT_EQ(m->level(), c.expectedLevel) << c.level << " +" << c.gain;
        // The default of -1 matches no expected value, so a key that was never written fails here
        // too.
        EXPECT_NEAR(ADataManager::GetFloat("MONSTER_XP0", -1), c.expectedXp, 1e-3) << c.level;
        EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL0", 0), c.expectedLevel);
        EXPECT_EQ(m->statsBar->maxHealth(), 2 * c.expectedLevel);
        engine::DestroyImmediate(&m->gameObject());
    }
}

// 250 saved at level 3 pays for two levels at 100 each: level 5, with 50 written back.
TEST_F(MonsterTest, SavedExperienceOfSeveralLevelsIsAppliedAtInit) {
    ADataManager::SetInt("MONSTER_LEVEL2", 3);
    ADataManager::SetFloat("MONSTER_XP2", 250);
    Monster* m = Spawn(2, false);
    m->Init();
    EXPECT_EQ(m->level(), 5);
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("MONSTER_XP2", -1), 50);
}

TEST_F(MonsterTest, AnEnemyNeverWritesItsSpeciesKeys) {
    Monster* m = Spawn(6, true);
    // An enemy takes its level from this field, set before Init, instead of from the store. The
    // calls below are ones that write keys for a monster of the player.
    m->_level = 4;
    m->Init();
    m->EarnXp(50);
    m->SetIsDead(true);
    m->SetLevel(9);
    EXPECT_FALSE(m->isDead()) << "an enemy's knock-out shows but does not read";
    EXPECT_FALSE(AnyKeyOf(6));
    EXPECT_EQ(m->statsBar->maxHealth(), 18);
}

// Saved stats the game never writes are read as the default, once logged each.
TEST_F(MonsterTest, GarbageSavedStatsReadAsDefaults) {
    struct Case {
        const char* key;
        float value;
        bool isInt;
        int level;
        float xp;
    };
    // Too low a level reads as 1 and too high a one as MAX_LEVEL. 2000000000 is exact as a float
    // and fits an int, so the cast below keeps it.
    for (Case c : {Case{"MONSTER_LEVEL8", -3, true, 1, 0},
                   Case{"MONSTER_LEVEL8", 2000000000, true, Monster::MAX_LEVEL, 0},
                   Case{"MONSTER_XP8", -40, false, 1, 0}, Case{"MONSTER_XP8", 1e30f, false, 1, 0}}) {
        // Both keys go, so that the bad value of one row cannot reach the next; the key that stays
        // absent gives level 1 or 0 experience.
        ADataManager::DeleteKey("MONSTER_LEVEL8");
        ADataManager::DeleteKey("MONSTER_XP8");
        if (c.isInt)
            ADataManager::SetInt(c.key, static_cast<int>(c.value));
        else
            ADataManager::SetFloat(c.key, c.value);
        log().Clear();
        Monster* m = Spawn(8, false);
        m->Init();
        EXPECT_EQ(m->level(), c.level) << c.key << " " << c.value;
        // Maximum health is twice the level, and twice 2000000000 does not fit an int. A level
        // that was not clamped first could show up here as a negative health.
        EXPECT_GE(m->statsBar->maxHealth(), 2) << "no overflow";
        EXPECT_NEAR(m->xp(), c.xp, 1e-3);
        EXPECT_GE(log().Count(std::string("saved ") + c.key), 1) << log().Dump();
        engine::DestroyImmediate(&m->gameObject());
    }
}

// Rain boosts water, wind boosts wood and fire boosts fire. Dark follows the night, and light is
// boosted by day but not by night.
TEST_F(MonsterTest, WeatherBoostsByTypeAndTimeOfDay) {
    struct Case {
        int species;
        Weather weather;
        bool night;
        bool boosted;
    };
    // 0 WOOD, 2 WATER, 4 FIRE, 6 DARK, 8 LIGHT, 10 ULTIMATE
    for (Case c : {Case{2, Weather::RAIN, false, true}, Case{2, Weather::RAIN, true, true},
                   Case{2, Weather::WIND, false, false}, Case{0, Weather::WIND, true, true},
                   Case{4, Weather::FIRE, false, true}, Case{6, Weather::NONE, true, true},
                   Case{6, Weather::NONE, false, false}, Case{8, Weather::RAIN, false, true},
                   Case{8, Weather::NONE, true, false}, Case{10, Weather::NONE, false, true}}) {
        Monster* m = Spawn(c.species, true);
        m->Init();
        // Called directly, so the row decides weather and hour instead of the state the scene
        // happens to be in.
        m->WeatherBonus(c.weather, c.night);
        EXPECT_EQ(m->isBoosted(), c.boosted)
            << c.species << " " << static_cast<int>(c.weather) << " " << c.night;
        EXPECT_EQ(m->statsBar->iTypeBonus->gameObject().activeSelf(), c.boosted);
        engine::DestroyImmediate(&m->gameObject());
    }
}

// Initialised twice (a capture is seated after its fight), a monster still listens to the weather once, and
// not at all once it is gone.
TEST_F(MonsterTest, WeatherListenerIsSingleAndLeavesWithTheMonster) {
    Mirafen::DayNightManager* weather = game()->dayNightManager.get();
    ASSERT_NE(weather, nullptr);
    // Other objects of the scene may be listening too, so the checks compare with this count and
    // not with zero.
    size_t before = weather->onWeatherChanged.count();
    Monster* m = Spawn(0, true);
    m->Init();
    m->Init();
    EXPECT_EQ(weather->onWeatherChanged.count(), before + 1);
    engine::DestroyImmediate(&m->gameObject());
    EXPECT_EQ(weather->onWeatherChanged.count(), before);
    // A listener left behind would be called here on a destroyed monster.
    weather->onWeatherChanged.Invoke(Weather::WIND, false);
}

// The ring has one tick per health point, up to 100, spread over 360 degrees. Level 3 has 6
// health, so 6 ticks 60 degrees apart; level 60 has 120 health but 100 ticks 3.6 degrees apart.
TEST_F(MonsterTest, StatsBarRingAndHealth) {
    Monster* m = Spawn(4, true);
    m->Init();
    MonsterStatsBar* bar = m->statsBar.get();
    struct Case {
        int level, hp, ticks;
        float step;
    };
    for (Case c : {Case{3, 6, 6, 60}, Case{60, 120, 100, 3.6f}, Case{1, 2, 2, 180}}) {
        m->SetLevel(c.level);
        EXPECT_EQ(bar->maxHealth(), c.hp);
        EXPECT_EQ(bar->health(), c.hp);
        // Stops the test on a wrong count, because GetChild(1) below needs a second tick. That
        // tick's angle is one whole step.
        ASSERT_EQ(bar->stepsBarParent->childCount(), c.ticks) << c.level;
        float z = bar->stepsBarParent->GetChild(1)->localEulerAngles().z;
        EXPECT_NEAR(z, c.step, 1e-3) << c.level;
        EXPECT_EQ(bar->monsterLevel->text(), "Lvl." + std::to_string(c.level));
    }

    // SetLevel refills the bar to 20. Losing 15 leaves 5, and healing 0.15 of the maximum adds 3,
    // so 8 of 20 fills 0.4 of the bar.
    m->SetLevel(10);
    EXPECT_FALSE(bar->LoseHp(15, false, false));
    EXPECT_EQ(bar->health(), 5);
    bar->Heal(0.15f);
    EXPECT_EQ(bar->health(), 8);
    EXPECT_FLOAT_EQ(bar->healthBar->fillAmount(), 0.4f);

    EXPECT_FALSE(bar->LoseHp(0, false, true)) << "a shielded hit of nothing";
    EXPECT_EQ(bar->health(), 8);
    EXPECT_EQ(bar->tDamages->text(), "0");
    // LoseHp returns true once the health is used up. The health itself goes below zero, 8 - 11 =
    // -3, while the drawn bar stops at 0.
    EXPECT_TRUE(bar->LoseHp(11, true, false));
    EXPECT_EQ(bar->health(), -3);
    EXPECT_FLOAT_EQ(bar->healthBar->fillAmount(), 0.f);
    // A full heal adds the maximum of 20, so -3 becomes 17; the second one is capped at 20.
    bar->Heal(1);
    EXPECT_EQ(bar->health(), 17) << "the heal counts from the current health";
    bar->Heal(1);
    EXPECT_EQ(bar->health(), 20);

    // The critical number pops larger than a normal one.
    bar->LoseHp(1, true, false);
    // Both numbers are measured the same 0.3 s after their hit, so the pop animation cancels out
    // of the ratio.
    StepSeconds(0.3);
    float crit = bar->tDamages->transform().localScale().x;
    bar->LoseHp(1, false, false);
    StepSeconds(0.3);
    float normal = bar->tDamages->transform().localScale().x;
    EXPECT_NEAR(crit / normal, 2.25f, 1e-3);
}

TEST_F(MonsterTest, KnockOutHidesTheStatsAndWakeShowsThem) {
    Monster* m = Spawn(0, false);
    m->Init();
    m->SetIsDead(true);
    EXPECT_FALSE(m->statsBar->stats->activeSelf());
    EXPECT_TRUE(ADataManager::GetBool("0_DEAD", false));
    m->SetIsDead(false);
    EXPECT_TRUE(m->statsBar->stats->activeSelf());
}

// The knock-out timer runs only at home, and what is left of it is saved when the monster goes.
TEST_F(MonsterTest, KnockOutTimerRunsAtHomeAndIsSavedOnDestroy) {
    // Saved before Init, so the monster starts out knocked out, with no remaining time in the
    // store.
    ADataManager::SetBool("2_DEAD", true);
    Monster* m = Spawn(2, false);
    m->Init();
    EXPECT_TRUE(m->isDead());
    EXPECT_FLOAT_EQ(m->regenTime(), -1) << "never saved: the revive is free at once";
    // Changing the store under a living monster has no effect: destroying it writes its own -1
    // over the 300.
    ADataManager::SetFloat("MONSTER_HEAL2", 300);
    engine::DestroyImmediate(&m->gameObject());
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("MONSTER_HEAL2", 0), -1);

    ADataManager::SetFloat("MONSTER_HEAL2", 300);
    m = Spawn(2, false);
    m->Init();
    EXPECT_EQ(m->state(), Mirafen::MonsterState::Home);
    StepSeconds(2);
    EXPECT_NEAR(m->regenTime(), 298, 0.05);
    m->GoHome();
    StepSeconds(2);
    EXPECT_NEAR(m->regenTime(), 298, 0.05) << "seated, the timer waits";
    engine::DestroyImmediate(&m->gameObject());
    EXPECT_NEAR(ADataManager::GetFloat("MONSTER_HEAL2", 0), 298, 0.05);
}

}  // namespace
}  // namespace game_test
