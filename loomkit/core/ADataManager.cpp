/*
 * Puts typed values into the engine's preferences, with each keyed call passing its key through
 * GetKey first so reads, writes and deletions meet at the same entry. Bools travel as ints and
 * JSON as strings. The header's Read template drives ParseText and the two log helpers: stored
 * text first, then the caller's default text. Accept keeps a set of values already warned about,
 * emptied at each world reset.
 */
#include "loomkit/core/ADataManager.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/prefs/Prefs.h"

namespace Mirafen::Loomkit {

// The version is part of the stored name, so changing it leaves values saved earlier unread under
// the new names.
std::string ADataManager::GetKey(std::string_view key) {
    std::string stored;
    stored.reserve(_prefix.size() + key.size() + 2);
    stored.append(_prefix).append(key).append(std::to_string(_version));
    return stored;
}

bool ADataManager::HasKey(std::string_view key) {
    return engine::Prefs::HasKey(GetKey(key));
}

void ADataManager::DeleteKey(std::string_view key) {
    engine::Prefs::DeleteKey(GetKey(key));
}

void ADataManager::DeleteAll(bool forceDeletion) {
    if (forceDeletion) engine::Prefs::DeleteAll();
}

void ADataManager::ForceSave() {
    engine::Prefs::Save();
}

int ADataManager::GetInt(std::string_view key, int defaultValue) {
    return engine::Prefs::GetInt(GetKey(key), defaultValue);
}
void ADataManager::SetInt(std::string_view key, int value) {
    engine::Prefs::SetInt(GetKey(key), value);
}
int ADataManager::AddInt(std::string_view key, int amount, int defaultValue) {
    std::string stored = GetKey(key);
    // With 2147483647 stored, adding 1 saves and returns 2147483647 again.
    int value = engine::Mathf::SaturatingAdd(engine::Prefs::GetInt(stored, defaultValue), amount);
    engine::Prefs::SetInt(stored, value);
    return value;
}

float ADataManager::GetFloat(std::string_view key, float defaultValue) {
    return engine::Prefs::GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(std::string_view key, float value) {
    engine::Prefs::SetFloat(GetKey(key), value);
}

std::string ADataManager::GetString(std::string_view key, std::string_view value) {
    return engine::Prefs::GetString(GetKey(key), value);
}
void ADataManager::SetString(std::string_view key, std::string_view value) {
    engine::Prefs::SetString(GetKey(key), value);
}

bool ADataManager::GetBool(std::string_view key, bool defaultValue) {
    // Just 1 reads as true: a stored 2 gives false even when the default is true.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void ADataManager::Write(std::string_view key, const nlohmann::ordered_json& json) {
    SetString(key, engine::json::Dump(json));
}

bool ADataManager::ParseText(std::string_view text, nlohmann::ordered_json& out) {
    // Success needs both a true result and a value nlohmann has not marked discarded; otherwise
    // Read moves on to the default text.
    return engine::json::ParseQuiet(text, out) && !out.is_discarded();
}

namespace {
constexpr size_t kShown = 80;

std::string Shown(std::string_view text) {
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return shown;
}

// Built on the first call, so the set exists whenever Accept or the reset hook reaches it,
// whatever the order of static initialisation.
std::set<std::string>& Refused() {
    static std::set<std::string> refused;
    return refused;
}

const bool kReset [[maybe_unused]] = (engine::World::AddResetHook([] { Refused().clear(); }), true);
}  // namespace

bool ADataManager::Accept(bool valid, std::string_view key, std::string_view text, std::string_view used) {
    if (valid) return true;
    std::string shown = Shown(text);
    // insert reports false for an entry already there, which silences repeats. The entry holds the
    // shortened text, so two longer values under one key that share their first 80 characters
    // count as one.
    if (Refused().insert(std::string(key) + '\n' + shown).second)
        engine::Log::Warning("[Loomkit] Saved value " + GetKey(key) + " (\"" + shown +
                             "\") is not one the game can use; " + std::string(used) + " is used");
    return false;
}

void ADataManager::LogUnreadable(std::string_view key, std::string_view text) {
    engine::Log::Error("[Loomkit] Saved value " + GetKey(key) + " is not readable (\"" + Shown(text) +
                       "\"); the default is used");
}

void ADataManager::LogBadDefault(std::string_view key, std::string_view text) {
    engine::Log::Error("[Loomkit] Default text of " + GetKey(key) + " is not readable (\"" +
                       std::string(text) + "\"); an empty value is used");
}

}  // namespace Mirafen::Loomkit
