/*
 * Creates the default sky material and bounds the render scale.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

RenderSettings::RenderSettings() : skybox_(Material::Create("Skybox/Blend")) {
    skybox_->name = "Default Skybox";
}

void RenderSettings::SetRenderScale(float s) {
    // NaN would pass through std::clamp unchanged; finite values are clamped, so 0.1 becomes 0.25.
    if (!std::isfinite(s)) {
        Log::Error("[Render] Render scale is not a number; ignored");
        return;
    }
    renderScale_ = std::clamp(s, 0.25f, 1.f);
}

}  // namespace engine
