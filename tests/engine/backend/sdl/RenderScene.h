#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Outline;
class Camera;
namespace ui {
class Text;
class Image;
class Button;
}  // namespace ui
}  // namespace engine

namespace sdl_test {

// The parts of the shipped RenderTest scene the tests look at.
struct RenderScene {
    engine::Camera* camera = nullptr;
    engine::GameObject* sphere = nullptr;
    engine::Outline* outline = nullptr;
    engine::GameObject* trail = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::ui::Text* english = nullptr;
    engine::ui::Text* french = nullptr;
    bool ok = false;  // the scene loaded with every part above
};
// Loads the shipped RenderTest scene into the current world (scene-start hooks run at the next step).
RenderScene LoadRenderScene();

// A prop with a primitive mesh and its own Standard material.
engine::GameObject* MakeShape(const char* name, engine::PrimitiveType type, engine::Vector3 position,
                              engine::Color color, engine::Vector3 scale = engine::Vector3(1));

// Points resource and scene loading at the shipped and generated content.
void UseProjectContent();

}  // namespace sdl_test
