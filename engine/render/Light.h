#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A scene light; directional and spot lights shine along their transform's forward.
class Light : public Component {
public:
    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
    // Reach of point and spot lights in world units.
    float range() const { return range_; }
    void SetRange(float r) { range_ = r < 0 ? 0 : r; }
    // Full cone angle of spot lights in degrees.
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float a) { spotAngle_ = Mathf::Clamp(a, 1.f, 179.f); }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    Vector3 direction() const;
    Vector3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_{1.f, 0.95686275f, 0.8392157f, 1.f};
    float intensity_ = 1.f;
    float range_ = 10.f;
    float spotAngle_ = 30.f;
    int cullingMask_ = -1;
};

}  // namespace engine
