#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

class I18nElement;
class I18nResourcesManager;
class MFDataManager;

// The player's language: chosen from the device language on the first launch and saved, changed by the
// settings window; answers texts and refreshes the self-translating texts.
class I18nManager : public BaseManager {
public:
    // Set on the hub template; found beside this manager when left unset.
    engine::Ref<I18nResourcesManager> i18NResourcesManager;
    // Raised after each language change, once every registered text shows the new language.
    engine::Event<> onChange;

    // The text of key in the current language, or the key itself.
    std::string GetString(std::string_view key, const engine::GameObject* debugObject = nullptr) const;
    // The saved code when a table of that code is loaded, otherwise "EN".
    std::string GetLanguage() const;
    void SetLanguage(const std::string& lang);
    std::shared_ptr<engine::Sprite> GetCurrentSprite() const;
    std::shared_ptr<engine::Sprite> GetLangSprite(std::string_view lang) const;

    void AddElement(I18nElement* element);
    void DelElement(I18nElement* element);
    // The registered texts, in registration order.
    const std::vector<engine::Ref<I18nElement>>& elements() const { return _elements; }

    // The code chosen on the first launch for a device language.
    static std::string LanguageCode(engine::SystemLanguage language);

protected:
    void Awake() override;

private:
    MFDataManager* data() const;

    std::vector<engine::Ref<I18nElement>> _elements;
};

}  // namespace Mirafen::Loomkit
