#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Renderer;

enum class OutlineMode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

// Highlights the renderers of its object and children with a coloured rim while enabled.
class Outline : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // Rim width in screen pixels at the reference resolution.
    float width() const { return width_; }
    void SetWidth(float w) { width_ = Mathf::Clamp(w, 0.f, 10.f); }
    OutlineMode mode() const { return mode_; }
    void SetMode(OutlineMode m) { mode_ = m; }

    // The renderers drawn with the rim: this object's and its active children's.
    void CollectRenderers(std::vector<Renderer*>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
    float width_ = 2.f;
    OutlineMode mode_ = OutlineMode::OutlineAll;
};

}  // namespace engine
