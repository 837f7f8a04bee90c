#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

class Canvas;

// Base of everything drawn on a canvas. The backend draws PopulateMesh's triangles (or, for Text, the
// string) with the draw item's colour. A raycast target takes touches, so nothing under it gets them.
class Graphic : public UIBehaviour {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v);

    // Alpha multiplier a widget uses to show or hide a graphic without touching its colour (a toggle's
    // check mark).
    float rendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float a);
    // Colour of a selectable's state (pressed, disabled), multiplied with the colour when drawn.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c);

    Canvas* canvas() const;

    // Geometry in the rect's local space; a plain quad of the rect unless a subclass shapes it.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // Whether a point in local space, already inside the rect, counts as a hit.
    virtual bool HitTestLocal(Vector2) const { return true; }

protected:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    float rendererAlpha_ = 1;
    Color tint_ = Color::white();
};

}  // namespace engine::ui
