/*
 * Keeps the player's progress in saved values: level, name, character, unlocks, purchases, beaten
 * arenas and wild monsters. The getters and setters hold no copy of their own and go straight to
 * ADataManager. Values that exist per item are stored one by one, under a base key with the item's
 * id appended. A level, purchase count or heal time that makes no sense is logged and replaced in
 * the returned value only; the saved one stays until something writes it.
 */
#include "game/gameplay/DataManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(DataManager, -1);

namespace {
using Loomkit::ADataManager;

// There is no separator: "KEY" with id 12 gives "KEY12". A base key must therefore not equal
// another one followed by digits, and a change to this format would lose touch with values already
// saved.
std::string Indexed(const std::string& key, int id) {
    return key + std::to_string(id);
}

// Counters stop at the largest int instead of wrapping into negative values.
int SaturatedIncrement(int value) {
    // Compares before adding, because overflowing a signed int is undefined behaviour.
    return value == std::numeric_limits<int>::max() ? value : value + 1;
}
}  // namespace

void DataManager::Awake() {
    MFBehaviour::Awake();
    DATAMANAGER = this;
}

int DataManager::GetLevel() const {
    int level = ADataManager::GetInt(LEVEL, DEFAULT_LEVEL);
    if (level < DEFAULT_LEVEL) {
        engine::Log::Warning("[DataManager] saved level " + std::to_string(level) + " is below " +
                             std::to_string(DEFAULT_LEVEL) + ": playing level " +
                             std::to_string(DEFAULT_LEVEL));
        return DEFAULT_LEVEL;
    }
    return level;
}

int DataManager::NextLevel() {
    // Starts from the corrected level, so a saved value below DEFAULT_LEVEL moves on to
    // DEFAULT_LEVEL + 1 and the bad value is overwritten.
    int level = SaturatedIncrement(GetLevel());
    ADataManager::SetInt(LEVEL, level);
    return level;
}

int DataManager::PrevLevel() {
    // At DEFAULT_LEVEL the subtraction falls below the floor and max brings it back, so the level
    // stays put.
    int level = std::max(DEFAULT_LEVEL, GetLevel() - 1);
    ADataManager::SetInt(LEVEL, level);
    return level;
}

std::string DataManager::GetPseudo() const {
    return ADataManager::GetString(PSEUDO, "Player");
}

void DataManager::SetPseudo(const std::string& pseudo) {
    ADataManager::SetString(PSEUDO, pseudo);
}

int DataManager::GetNumCharacter() const {
    // -1 means no character was saved; 0 cannot serve for that, as it is a real character.
    return ADataManager::GetInt(NUMCHARACTER, -1);
}

void DataManager::SetNumCharacter(int num) {
    ADataManager::SetInt(NUMCHARACTER, num);
}

void DataManager::UnlockNumCharacter(int num) {
    // The bare key holds the chosen character and the indexed key an unlock flag: choosing 3
    // writes 3 under NUMCHARACTER, unlocking 3 writes 1 under NUMCHARACTER followed by "3".
    ADataManager::SetInt(Indexed(NUMCHARACTER, num), 1);
}

bool DataManager::IsUnlockNumCharacter(int num) {
    // Character 0 is always available, so its flag is written before any query, even one about
    // another id.
    UnlockNumCharacter(0);
    return ADataManager::GetInt(Indexed(NUMCHARACTER, num), 0) == 1;
}

void DataManager::UnlockTeamSLot(int id) {
    ADataManager::SetBool(Indexed(TEAMSLOT, id), true);
}

bool DataManager::IsTeamSlotUnlocked(int id) const {
    return ADataManager::GetBool(Indexed(TEAMSLOT, id), false);
}

void DataManager::SetHealTime(int id, float regenTime) {
    ADataManager::SetFloat(Indexed(MONSTER_HEAL, id), regenTime);
}

float DataManager::GetHealTime(int id) const {
    std::string key = Indexed(MONSTER_HEAL, id);
    float time = ADataManager::GetFloat(key, -1);
    // Catches NaN as well as the infinities; finite negative times pass through unchanged.
    if (!std::isfinite(time)) {
        engine::Log::Warning("[DataManager] saved " + key + " is not a number of seconds: read as -1");
        return -1;
    }
    return time;
}

void DataManager::AddArticleBuy(int id) {
    // Counts from the checked value, so a saved -5 reads as 0 and becomes 1.
    ADataManager::SetInt(Indexed(ARTICLE_BUY, id), SaturatedIncrement(GetArticleBuy(id)));
}

int DataManager::GetArticleBuy(int id) const {
    std::string key = Indexed(ARTICLE_BUY, id);
    int count = ADataManager::GetInt(key, 0);
    if (count < 0) {
        engine::Log::Warning("[DataManager] saved " + key + " is negative (" + std::to_string(count) +
                             "): read as 0");
        return 0;
    }
    return count;
}

void DataManager::BeatArena(int id) {
    ADataManager::SetBool(Indexed(ARENA_BEATEN, id), true);
}

bool DataManager::IsArenaBeaten(int id) const {
    return ADataManager::GetBool(Indexed(ARENA_BEATEN, id), false);
}

// Despite its name this writes: it marks the monster as owned, and HasWildMonster reads the mark.
void DataManager::GetWildMonster(int id) {
    ADataManager::SetBool(Indexed(WILD_MONSTER, id), true);
}

bool DataManager::HasWildMonster(int id) const {
    return ADataManager::GetBool(Indexed(WILD_MONSTER, id), false);
}

}  // namespace Mirafen
