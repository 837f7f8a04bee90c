#pragma once

#include <memory>

#include "engine/content/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite (or, without one, a plain rectangle) in the rect. Sliced images keep the sprite's borders at
// their size and stretch the middle; filled images show a part of the sprite given by fillAmount, swept
// horizontally, vertically or radially from fillOrigin.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values, by method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is refused with a log line.
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // Divides sliced borders: 2 draws them at half size.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) const override;
    float LayoutValue(int axis, Kind kind) const override;

private:
    Rect DrawingRect() const;
    void AddSliced(UIMesh& mesh, const Rect& r) const;
    void AddFilled(UIMesh& mesh, const Rect& r) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
};

// The polygon of a radial fill: the part of rect r seen from apex within sweep radians of the direction
// startAngle (counter-clockwise positive), as a fan around the apex with texture coordinates over r.
void AddRadialFan(UIMesh& mesh, const Rect& r, Vector2 apex, float startAngle, float sweep);

}  // namespace engine::ui
