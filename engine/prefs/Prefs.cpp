/*
 * Forwards each call to the store of the current world and holds no data itself. When no world
 * exists, reads return the caller's default, HasKey is false and writes do nothing, so callers
 * need no check of their own.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

// Looked up on each call and not cached, because the store belongs to the world and the current
// world can change. Without a world each call logs an error, even a read.
PrefsStore* Store() {
    if (!World::Exists()) {
        Log::Error("Prefs: no world is running; preferences are unavailable");
        return nullptr;
    }
    return &World::Current().GetService<PrefsStore>();
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    PrefsStore* s = Store();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* s = Store()) s->SetInt(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    PrefsStore* s = Store();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* s = Store()) s->SetFloat(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* s = Store();
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* s = Store()) s->SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    PrefsStore* s = Store();
    return s && s->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    if (PrefsStore* s = Store()) s->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (PrefsStore* s = Store()) s->DeleteAll();
}

void Prefs::Save() {
    if (PrefsStore* s = Store()) s->Save();
}

}  // namespace engine
