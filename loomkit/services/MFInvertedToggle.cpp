#include "loomkit/services/MFInvertedToggle.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(MFInvertedToggle, 0);
ENGINE_REFLECT(MFInvertedToggle, ENGINE_BASE(engine::ui::Toggle));

void MFInvertedToggle::InvertGraphic(bool value) {
    engine::ui::Graphic* check = graphic();
    if (!check) return;
    check->SetAlpha(value ? 0.f : 1.f);
    // The base toggle fades its graphic out while off; here the alpha alone decides.
    check->SetRendererAlpha(1.f);
}

void MFInvertedToggle::Awake() {
    engine::ui::Toggle::Awake();
    onValueChanged.Add(this, [this](bool value) { InvertGraphic(value); });
}

void MFInvertedToggle::Start() {
    engine::ui::Toggle::Start();
    InvertGraphic(isOn());
}
