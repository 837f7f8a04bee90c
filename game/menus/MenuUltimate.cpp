#include "game/menus/MenuUltimate.h"

#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/charge/UltimateCharge.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuUltimate, 0);
ENGINE_REFLECT(MenuUltimate, ENGINE_FIELD(chargeTemplate), ENGINE_FIELD(trash), ENGINE_FIELD(sJauge),
               ENGINE_FIELD(iPerfect));

namespace {
engine::ui::Graphic* GaugeImage(engine::ui::Slider* s) {
    return s ? s->targetGraphic() : nullptr;
}
}  // namespace

void MenuUltimate::Display() {
    AMenu::Display();
    // A run started before the last one's clean-up keeps the screen up and starts clean.
    if (_cleanup.pending()) {
        _cleanup.Cancel();
        ClearRun();
    }
    if (iPerfect) ResetPerfect(false);
    _charge = 0;
    if (sJauge) sJauge->SetValue(0);
    if (engine::ui::Graphic* gauge = GaugeImage(sJauge.get())) {
        engine::tween::Kill(gauge);
        gauge->SetColor({1, 1, 1, 1});
    }
    for (int i = 0; i < CHARGES; ++i)
        InvokeCallback(
            engine::Random::Range(0.f, SPAWN_WINDOW), [this] { GenerateCharges(); }, false);
}

engine::GameObject* MenuUltimate::GenerateCharges() {
    engine::GameObject* go = chargeTemplate ? engine::Instantiate(chargeTemplate, &transform()) : nullptr;
    if (!go) {
        engine::Log::Warning("[MenuUltimate] no charge template: no charge thrown");
        return nullptr;
    }
    float x = static_cast<float>(engine::Random::Range(-400, 400));
    if (auto* rect = engine::ui::RectTransform::Of(*go)) {
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetAnchoredPosition({x, -100});
    }
    float r = engine::Random::Range(-1.f, 1.f);
    if (auto* body = go->GetComponent<engine::Rigidbody2D>())
        body->AddForce(engine::Vector2{0, 1} * FORCE_UP + engine::Vector2{1, 0} * FORCE_SIDE * r);
    // The charge moves under the finger, so the press itself is the tap.
    auto* charge = go->GetComponent<UltimateCharge>();
    auto* touch = go->GetComponent<engine::ui::EventTrigger>();
    if (charge && touch)
        touch->onPointerDown.Add(charge, [charge](const engine::ui::PointerEventData&) { charge->Touch(); });
    return go;
}

void MenuUltimate::AddCharge() {
    ++_charge;
    if (!sJauge) return;
    sJauge->SetValue(sJauge->value() + 0.05f);
    if (sJauge->value() == 1.f) PlayPerfect();
}

// The sign at full alpha and its own size, its tweens gone.
void MenuUltimate::ResetPerfect(bool shown) {
    engine::tween::Kill(iPerfect.get());
    engine::tween::Kill(&iPerfect->transform());
    iPerfect->SetEnabled(shown);
    iPerfect->SetAlpha(1);
    iPerfect->transform().SetLocalScale({1, 1, 1});
}

// Every play starts from a fully shown sign at its own size, so the replays past 20 taps show too.
void MenuUltimate::PlayPerfect() {
    if (!iPerfect) return;
    ResetPerfect(true);
    engine::tween::Fade(*iPerfect, 0, 1.f);
    engine::tween::Scale(iPerfect->transform(), engine::Vector3{2, 2, 2}, 0.75f);
}

void MenuUltimate::Hide() {
    if (engine::ui::Graphic* gauge = GaugeImage(sJauge.get())) engine::tween::Fade(*gauge, 0, FADE);
    _cleanup = InvokeCallback(
        FADE,
        [this] {
            ClearRun();
            AMenu::Hide();
        },
        false);
}

// The bursts under trash, and the charges nobody tapped, so runs do not pile up.
void MenuUltimate::ClearRun() {
    if (trash) {
        std::vector<engine::Transform*> bursts = trash->children();
        for (engine::Transform* t : bursts)
            engine::Destroy(&t->gameObject());
    }
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* t : children)
        if (t->gameObject().GetComponent<UltimateCharge>()) engine::Destroy(&t->gameObject());
}

}  // namespace Mirafen
