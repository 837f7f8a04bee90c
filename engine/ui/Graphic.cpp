/*
 * Stores a graphic's look and hit flag and supplies the default quad. Setters return early on an
 * unchanged value, so repeating a call causes no redraw.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::SetColor(const Color& c) {
    // Checked before the comparison because NaN never equals itself and would pass as a change on
    // every call.
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
        Log::Error("Graphic '" + gameObject().name() + "': colour is not finite; ignored");
        return;
    }
    if (color_ == c) return;
    color_ = c;
    MarkRedraw();
}

// Goes through the virtual SetColor, so the finite check and subclass overrides apply.
void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

void Graphic::SetRaycastTarget(bool v) {
    if (raycastTarget_ == v) return;
    raycastTarget_ = v;
    // The flag affects hit testing, not drawing, hence no MarkRedraw.
    MarkStale();
}

void Graphic::SetRendererAlpha(float a) {
    if (!std::isfinite(a)) return;
    a = Mathf::Clamp01(a);
    if (rendererAlpha_ == a) return;
    rendererAlpha_ = a;
    MarkRedraw();
}

void Graphic::SetTint(const Color& c) {
    if (tint_ == c) return;
    tint_ = c;
    MarkRedraw();
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    Rect r = rectTransform().rect();
    mesh.AddQuad(r.min(), r.max(), Vector2(0), Vector2(1));
}

}  // namespace engine::ui
