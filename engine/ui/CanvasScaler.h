#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Sets the scale factor of the overlay canvas on its object. With ScaleWithScreenSize the canvas keeps the
// reference resolution's proportions: matchWidthOrHeight 0 fits the width, 1 the height, values in between
// blend the two on a logarithmic scale; Expand and Shrink take the smaller or larger of the two ratios.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    static constexpr Vector2 kReferenceResolution{1248, 2688};

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m);
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return match_; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float m);
    // The factor of ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);

    float ComputeScaleFactor(Vector2 screenSize) const;
    // The factor for a screen, a reference resolution and a width/height match.
    static float ScaleForMatch(Vector2 screenSize, Vector2 reference, float match);

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_ = kReferenceResolution;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine::ui
