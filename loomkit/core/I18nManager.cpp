/*
 * Chooses the player's language and serves translated strings and sprites for it. The language
 * code saved in the data manager is the state that lookups start from; tables and sprites come
 * from the resources manager, and labels register themselves to be refreshed. A change runs
 * through SetLanguage: save, refresh the labels, then notify onChange. For a well-formed code
 * without a table, GetString falls back to showing keys while GetLanguage answers EN.
 */
#include "loomkit/core/I18nManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/I18nElement.h"
#include "loomkit/core/I18nResourcesManager.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(I18nManager, -14);
ENGINE_REFLECT(I18nManager, ENGINE_FIELD(i18NResourcesManager));

void I18nManager::Awake() {
    if (MFManager* hub = mfManager()) hub->SetI18nManager(this);
    // A resources manager set in advance is kept; otherwise this object is searched first, then
    // the hierarchy under the root.
    if (!i18NResourcesManager) {
        i18NResourcesManager = GetComponent<I18nResourcesManager>();
        if (!i18NResourcesManager && transform().root())
            i18NResourcesManager =
                transform().root()->gameObject().GetComponentInChildren<I18nResourcesManager>(true);
        if (!i18NResourcesManager)
            engine::Log::Error("[MFManager.i18nManager] No I18nResourcesManager on the hub");
    }
    MFDataManager* saved = data();
    // A language already saved wins, so the device's language decides only while none is saved.
    if (!saved || saved->HasLanguage()) return;
    SetLanguage(LanguageCode(engine::Application::systemLanguage()));
}

MFDataManager* I18nManager::data() const {
    MFManager* hub = mfManager();
    return hub ? hub->dataManager() : nullptr;
}

std::string I18nManager::GetString(std::string_view key, const engine::GameObject* debugObject) const {
    if (!i18NResourcesManager) return std::string(key);
    // The saved code as it stands: a language without a table shows the keys, and says nothing.
    MFDataManager* saved = data();
    std::string lang = saved ? saved->GetLanguage() : std::string("EN");
    // A saved code that is no language code at all is damaged data: English, with GetLanguage's line.
    if (!I18nResourcesManager::IsLanguageCode(lang)) lang = GetLanguage();
    std::string text = i18NResourcesManager->GetString(key, lang, debugObject);
    // An empty result shows the key instead of leaving a blank label.
    if (text.empty()) return std::string(key);
    return text;
}

std::string I18nManager::GetLanguage() const {
    MFDataManager* saved = data();
    std::string lang = saved ? saved->GetLanguage() : std::string("EN");
    // Without a resources manager the && stops before Accept, so EN is returned with no warning.
    if (i18NResourcesManager &&
        ADataManager::Accept(i18NResourcesManager->GetStrings(lang), MFDataManager::LANGUAGE, lang, "EN"))
        return lang;
    return "EN";
}

void I18nManager::SetLanguage(const std::string& lang) {
    // Saved first, because each UpdateText below looks up its string through the saved code.
    if (MFDataManager* saved = data()) saved->SetLanguage(lang);
    // A copy: an element refreshed here may register or unregister others.
    auto elements = _elements;
    for (auto& element : elements)
        if (element) element->UpdateText();
    // Invoked last, so listeners that read registered labels find them already refreshed.
    onChange.Invoke();
}

std::shared_ptr<engine::Sprite> I18nManager::GetCurrentSprite() const {
    return GetLangSprite(GetLanguage());
}

std::shared_ptr<engine::Sprite> I18nManager::GetLangSprite(std::string_view lang) const {
    return i18NResourcesManager ? i18NResourcesManager->GetSprite(lang) : nullptr;
}

void I18nManager::AddElement(I18nElement* element) {
    // Duplicates are not filtered: an element added twice is refreshed twice per change, and
    // DelElement removes both entries.
    if (element) _elements.emplace_back(element);
}

// Also sweeps out references that have gone empty, so each removal tidies the whole list.
void I18nManager::DelElement(I18nElement* element) {
    std::erase_if(_elements,
                  [element](const engine::Ref<I18nElement>& e) { return !e || e.get() == element; });
}

// Some languages share another's code: Basque and Catalan give ES, Belarusian and Ukrainian RU,
// Hindi and Unknown EN. On a first launch the result is saved as the player's language and later
// used to find the table.
std::string I18nManager::LanguageCode(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Afrikaans:
            return "AF";
        case L::Arabic:
            return "AR";
        case L::Basque:
            return "ES";
        case L::Belarusian:
            return "RU";
        case L::Bulgarian:
            return "BG";
        case L::Catalan:
            return "ES";
        case L::Chinese:
            return "ZH";
        case L::Czech:
            return "CS";
        case L::Danish:
            return "DA";
        case L::Dutch:
            return "NL";
        case L::English:
            return "EN";
        case L::Estonian:
            return "ET";
        case L::Faroese:
            return "FO";
        case L::Finnish:
            return "FI";
        case L::French:
            return "FR";
        case L::German:
            return "DE";
        case L::Greek:
            return "EL";
        case L::Hebrew:
            // IW, like IN for Indonesian below, is the older ISO 639 code, so lookups for this
            // language use that spelling and not HE.
            return "IW";
        case L::Hungarian:
            return "HU";
        case L::Icelandic:
            return "IS";
        case L::Indonesian:
            return "IN";
        case L::Italian:
            return "IT";
        case L::Japanese:
            return "JA";
        case L::Korean:
            return "KO";
        case L::Latvian:
            return "LV";
        case L::Lithuanian:
            return "LT";
        case L::Norwegian:
            return "NO";
        case L::Polish:
            return "PL";
        case L::Portuguese:
            return "PT";
        case L::Romanian:
            return "RO";
        case L::Russian:
            return "RU";
        case L::SerboCroatian:
            return "SH";
        case L::Slovak:
            return "SK";
        case L::Slovenian:
            return "SL";
        case L::Spanish:
            return "ES";
        case L::Swedish:
            return "SV";
        case L::Thai:
            return "TH";
        case L::Turkish:
            return "TR";
        case L::Ukrainian:
            return "RU";
        case L::Vietnamese:
            return "VI";
        case L::ChineseSimplified:
            return "ZH";
        case L::ChineseTraditional:
            return "ZH";
        case L::Hindi:
            return "EN";
        case L::Unknown:
            return "EN";
    }
    // Reached only by a value outside the cases above. The switch has no default, which lets
    // compilers warn when a new enumerator lacks a case.
    return "EN";
}

}  // namespace Mirafen::Loomkit
