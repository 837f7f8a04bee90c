/*
 * Computes how many screen pixels one canvas unit takes, either as a fixed factor or from the
 * ratio of the screen to a reference resolution. The setters reject values that would break the
 * divisions and logarithms, and mark the component stale.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasScaler, 0);

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    scaleMode_ = m;
    MarkStale();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    if (!(r.x > 0) || !(r.y > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) {
        Log::Error("CanvasScaler '" + gameObject().name() +
                   "': reference resolution must be positive; ignored");
        return;
    }
    referenceResolution_ = r;
    MarkStale();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    MarkStale();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    if (!std::isfinite(m)) {
        Log::Error("CanvasScaler '" + gameObject().name() + "': matchWidthOrHeight is not finite; ignored");
        return;
    }
    match_ = Mathf::Clamp01(m);
    MarkStale();
}

void CanvasScaler::SetScaleFactor(float f) {
    if (!(f > 0) || !std::isfinite(f)) {
        Log::Error("CanvasScaler '" + gameObject().name() + "': scale factor must be positive; ignored");
        return;
    }
    scaleFactor_ = f;
    MarkStale();
}

// Blending logarithms makes doubling and halving cancel out: ratios of 2 and 0.5 at match 0.5 give
// 1, where a plain average gives 1.25. Ratios of 2 and 1 at match 0.5 give about 1.414.
float CanvasScaler::ScaleForMatch(Vector2 screen, Vector2 reference, float match) {
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(match)));
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    float w = screen.x / referenceResolution_.x;
    float h = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            // The smaller ratio leaves the canvas at least as large as the reference on both axes:
            // ratios of 2 and 1 give 1, so the width holds twice the reference units.
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            // The larger ratio leaves it no larger than the reference on either axis: ratios of 2
            // and 1 give 2, so the height holds half the reference units.
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    return ScaleForMatch(screen, referenceResolution_, match_);
}

}  // namespace engine::ui
