#include "loomkit/core/I18nResourcesManager.h"

#include "engine/content/Json.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "loomkit/core/AResourcesManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(I18nResourcesManager, -15);

// Codes are two upper-case letters, so a code can never walk out of the flag folder.
bool I18nResourcesManager::IsLanguageCode(std::string_view lang) {
    return lang.size() == 2 && lang[0] >= 'A' && lang[0] <= 'Z' && lang[1] >= 'A' && lang[1] <= 'Z';
}

void I18nResourcesManager::Awake() {
    for (auto& [code, resource] : AResourcesManager::LoadDictionary<engine::TextAsset>("I18n")) {
        Table& table = i18ns[code];
        ReadTable(resource->text, "I18n/" + code, table);
        auto base = AResourcesManager::Load<engine::TextAsset>("I18nBase/" + code);
        if (!base) continue;
        Table baseTable;
        ReadTable(base->text, "I18nBase/" + code, baseTable);
        // The game's own text wins over the base text.
        for (auto& [key, text] : baseTable)
            table.emplace(key, text);
    }
}

bool I18nResourcesManager::ReadTable(const std::string& text, const std::string& resourcePath, Table& out) {
    engine::Json json;
    if (!engine::json::TryParse(text, json, resourcePath)) return false;
    if (!json.is_object()) {
        engine::Log::Error("[MFManager.i18nManager] " + resourcePath + " is not a JSON object of texts");
        return false;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string())
            out[key] = value.get<std::string>();
        else
            engine::Log::Error("[MFManager.i18nManager] " + resourcePath + ": \"" + key + "\" is not a text");
    }
    return true;
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(std::string_view lang) const {
    auto it = i18ns.find(lang);
    return it == i18ns.end() ? nullptr : &it->second;
}

std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang,
                                            const engine::GameObject* debugObject) const {
    const Table* table = GetStrings(lang);
    if (!table) return std::string(key);
    auto it = table->find(key);
    if (it != table->end()) return it->second;
    if (!table->empty()) {
        std::string line = "[MFManager.i18nManager] Couldn't find the " + std::string(lang) +
                           " translation for \"" + std::string(key) + "\"";
        engine::Log::Error(line);
    }
    return std::string(key);
}

std::shared_ptr<engine::Sprite> I18nResourcesManager::GetSprite(std::string_view lang) const {
    if (!IsLanguageCode(lang)) return nullptr;
    return AResourcesManager::Load<engine::Sprite>("Sprites/I18n/" + std::string(lang));
}

}  // namespace Mirafen::Loomkit
