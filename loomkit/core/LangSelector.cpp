#include "loomkit/core/LangSelector.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/I18nResourcesManager.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(LangSelector, 0);
ENGINE_REFLECT(LangSelector, ENGINE_FIELD(bLang), ENGINE_FIELD(icon));

void LangSelector::Init(const std::string& lang, std::function<void()> onChoose) {
    _lang = lang;
    MFManager* hub = MFManager::instance.get();
    I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
    if (icon && i18n) icon->SetSprite(i18n->GetLangSprite(_lang));
    if (!bLang) return;
    bLang->onClick.RemoveAll();
    bLang->onClick.Add(this, [this, onChoose = std::move(onChoose)] {
        MFManager* live = MFManager::instance.get();
        if (live && live->i18nManager()) live->i18nManager()->SetLanguage(_lang);
        if (onChoose) onChoose();
    });
}

}  // namespace Mirafen::Loomkit
