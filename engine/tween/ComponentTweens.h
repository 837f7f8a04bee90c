#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Light;
class Material;
}  // namespace engine

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

// Tweens of render and UI properties, each with its target set: Kill(target) and IsTweening(target) find them
// and they stop when the target is destroyed.
namespace engine::tween {

// A colour property of a material ("_Color", the main colour, by default). Found by the material; stops with
// `owner` (the renderer drawing it) when one is given. The tween keeps the material alive while it runs.
Tween MaterialColor(const std::shared_ptr<Material>& material, const Color& to, float duration,
                    const Object* owner = nullptr, std::string property = "_Color");
// A named float property of a material, found and stopped as MaterialColor.
Tween MaterialFloat(const std::shared_ptr<Material>& material, std::string property, float to, float duration,
                    const Object* owner = nullptr);
// The alpha of a UI graphic (an image, a text), leaving its colour.
Tween Fade(ui::Graphic& graphic, float alpha, float duration);
Tween Fade(ui::CanvasGroup& group, float alpha, float duration);
Tween BackgroundColor(Camera& camera, const Color& to, float duration);
Tween LightColor(Light& light, const Color& to, float duration);
Tween AnchoredPosition(ui::RectTransform& rect, const Vector2& to, float duration, bool snapping = false);

}  // namespace engine::tween
