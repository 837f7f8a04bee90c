/*
 * Builds tweens of render and UI properties by handing To a getter and a setter as lambdas, with
 * the end value and the duration. The component functions capture a raw pointer and pass the same
 * one to SetTarget, because the tween can outlast the call but must not outlast the component. The
 * material functions capture the shared_ptr instead and refuse a null one.
 */
#include "engine/tween/ComponentTweens.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

Tween MaterialColor(const std::shared_ptr<Material>& material, const Color& to, float duration,
                    const Object* owner, std::string property) {
    // The lambdas would dereference a null material later, far from the caller, so it is caught
    // here. The caller still gets a Tween, a default-made one.
    if (!material) {
        Log::Error("Tween of a material colour needs a material; nothing tweens");
        return Tween();
    }
    // Each lambda copies the property name, since the parameter is gone once this function
    // returns.
    auto getter = [material, property] { return material->GetColor(property); };
    auto setter = [material, property](Color c) { material->SetColor(property, c); };
    // The material is the key the tween is found by; the owner, null by default, goes along as the
    // second argument.
    return To(getter, setter, to, duration).SetTarget(material.get(), owner);
}

Tween MaterialFloat(const std::shared_ptr<Material>& material, std::string property, float to, float duration,
                    const Object* owner) {
    if (!material) {
        Log::Error("Tween of a material float needs a material; nothing tweens");
        return Tween();
    }
    auto getter = [material, property] { return material->GetFloat(property); };
    auto setter = [material, property](float v) { material->SetFloat(property, v); };
    return To(getter, setter, to, duration).SetTarget(material.get(), owner);
}

Tween Fade(ui::Graphic& graphic, float alpha, float duration) {
    ui::Graphic* g = &graphic;
    return To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration).SetTarget(g);
}

Tween Fade(ui::CanvasGroup& group, float alpha, float duration) {
    ui::CanvasGroup* g = &group;
    return To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration).SetTarget(g);
}

Tween BackgroundColor(Camera& camera, const Color& to, float duration) {
    Camera* c = &camera;
    return To([c] { return c->backgroundColor(); }, [c](Color v) { c->SetBackgroundColor(v); }, to, duration)
        .SetTarget(c);
}

Tween LightColor(Light& light, const Color& to, float duration) {
    Light* l = &light;
    return To([l] { return l->color(); }, [l](Color v) { l->SetColor(v); }, to, duration).SetTarget(l);
}

Tween AnchoredPosition(ui::RectTransform& rect, const Vector2& to, float duration, bool snapping) {
    ui::RectTransform* r = &rect;
    // The captured r is a copy of the address, so the lambdas don't refer to this function's
    // locals.
    return To([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to,
              duration)
        .SetSnapping(snapping)
        .SetTarget(r);
}

}  // namespace engine::tween
