#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// The string tables: "I18n/<CODE>" for each language, completed by the optional "I18nBase/<CODE>".
class I18nResourcesManager : public BaseManager {
public:
    // Two upper-case letters.
    static bool IsLanguageCode(std::string_view lang);
    // Looked up by string_view without building a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    // Code to table, in load order (the settings window lists languages in this order).
    std::map<std::string, Table, std::less<>> i18ns;

    // None when no table of that code is loaded.
    const Table* GetStrings(std::string_view lang) const;
    // The text of key in lang; the key itself when there is no such table or no such key (logged when the
    // table is not empty). debugObject names where the lookup came from.
    std::string GetString(std::string_view key, std::string_view lang,
                          const engine::GameObject* debugObject = nullptr) const;
    // The flag "Sprites/I18n/" + lang, or none.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view lang) const;

protected:
    void Awake() override;

private:
    static bool ReadTable(const std::string& text, const std::string& resourcePath, Table& out);
};

}  // namespace Mirafen::Loomkit
