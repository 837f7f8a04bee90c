#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white();
    float time = 0;  // 0..1
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0..1
};

// Blend: between two keys the value moves linearly. Fixed: it holds each key's value from the key before up
// to its own time, in steps.
enum class GradientMode { Blend, Fixed };

// Colour along 0..1 from colour keys and, apart, alpha keys. Before the first key and after the last the
// nearest key holds; no keys read as opaque white. Keys may be given in any order.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    void SetColorKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    bool operator==(const Gradient& o) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
