#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The look of a world's scene as a whole: sky material, ambient light and distance fog. One per world, so a
// test world starts from the defaults. The default sky is a "Skybox/Blend" material with "_TintColor",
// "_Exposure", "_CubemapTransition" and "_FogIntensity".
class RenderSettings : public Service {
public:
    RenderSettings();

    static RenderSettings& Of(World& world) { return world.GetService<RenderSettings>(); }
    static RenderSettings& Current() { return Of(World::Current()); }

    const std::shared_ptr<Material>& skybox() const { return skybox_; }
    void SetSkybox(std::shared_ptr<Material> m) { skybox_ = std::move(m); }

    const Color& ambientLight() const { return ambientLight_; }
    void SetAmbientLight(const Color& c) { ambientLight_ = c; }
    float ambientIntensity() const { return ambientIntensity_; }
    void SetAmbientIntensity(float i) { ambientIntensity_ = i < 0 ? 0 : i; }

    bool fog() const { return fog_; }
    void SetFog(bool on) { fog_ = on; }
    const Color& fogColor() const { return fogColor_; }
    void SetFogColor(const Color& c) { fogColor_ = c; }
    float fogDensity() const { return fogDensity_; }
    void SetFogDensity(float d) { fogDensity_ = d < 0 ? 0 : d; }
    FogMode fogMode() const { return fogMode_; }
    void SetFogMode(FogMode m) { fogMode_ = m; }
    float fogStartDistance() const { return fogStart_; }
    void SetFogStartDistance(float d) { fogStart_ = d; }
    float fogEndDistance() const { return fogEnd_; }
    void SetFogEndDistance(float d) { fogEnd_ = d; }

    // The resolution of the 3D scene as a fraction of the screen's (0.25 to 1): a software renderer draws
    // fewer pixels and the picture is scaled up under the UI, which keeps the screen's resolution.
    float renderScale() const { return renderScale_; }
    void SetRenderScale(float s);

private:
    std::shared_ptr<Material> skybox_;
    Color ambientLight_{0.212f, 0.227f, 0.259f, 1.f};
    float ambientIntensity_ = 1.f;
    bool fog_ = false;
    Color fogColor_{0.5f, 0.5f, 0.5f, 1.f};
    float fogDensity_ = 0.01f;
    FogMode fogMode_ = FogMode::ExponentialSquared;
    float fogStart_ = 0.f;
    float fogEnd_ = 300.f;
    float renderScale_ = 1.f;
};

}  // namespace engine
