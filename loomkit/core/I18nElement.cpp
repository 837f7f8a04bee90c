/*
 * Takes a label's own text as its translation key, shows the translation in its place, and stays
 * on the language manager's list so a language change refreshes it until the object is destroyed.
 * Without a hub or language manager the label keeps showing the key.
 */
#include "loomkit/core/I18nElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(I18nElement, 0);

void I18nElement::Awake() {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) {
        engine::Log::Error("Text component not found for translation");
        return;
    }
    engine::ui::Canvas* canvas = text->canvas();
    usingMeshText = canvas && canvas->renderMode() == engine::ui::Canvas::RenderMode::WorldSpace;
    if (usingMeshText)
        _meshText = text;
    else
        _text = text;
    // Read before UpdateText, which overwrites the widget's text with the translation and would
    // otherwise leave no key to look up.
    _key = text->text();
    UpdateText();
    if (MFManager* hub = mfManager(); hub && hub->i18nManager()) hub->i18nManager()->AddElement(this);
}

void I18nElement::UpdateText() {
    engine::ui::Text* text = usingMeshText ? _meshText.get() : _text.get();
    MFManager* hub = mfManager();
    if (!text || !hub || !hub->i18nManager()) return;
    text->SetText(hub->i18nManager()->GetString(_key, &gameObject()));
}

void I18nElement::OnDestroyNotQuitting() {
    if (MFManager* hub = mfManager(); hub && hub->i18nManager()) hub->i18nManager()->DelElement(this);
}

}  // namespace Mirafen::Loomkit
