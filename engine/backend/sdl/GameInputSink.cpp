/*
 * Feeds the world's Input under one pointer id, whether the position comes from window events or
 * from a scripted tap. Both routes first go through EnsureAttached, which hooks the ray provider
 * into the world's event system once. Window positions are flipped using the current screen
 * height, while TapWidget injects the centre it computes as it is. Keys bypass Input and go
 * straight to the listeners of onKey.
 */
#include "engine/backend/sdl/GameInputSink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameInputSink::GameInputSink(World& world) : world_(world) {}

void GameInputSink::EnsureAttached() {
    if (attached_) return;
    attached_ = true;
    // The main camera is looked up at each call, so a change of camera is followed; with none, the
    // ray stays untouched and the result is false.
    ui::EventSystem::Of(world_).SetScreenRayProvider([](Vector2 screen, Ray& ray) {
        Camera* cam = Camera::main();
        if (!cam) return false;
        ray = cam->ScreenPointToRay(Vector3(screen, 0));
        return true;
    });
}

void GameInputSink::PointerDown(float x, float y) {
    EnsureAttached();
    Input::Of(world_).InjectDown(Input::kMousePointerId,
                                 Input::FromTopLeft({x, y}, static_cast<float>(Screen::height())));
}

void GameInputSink::PointerMove(float x, float y) {
    EnsureAttached();
    Input::Of(world_).InjectMove(Input::kMousePointerId,
                                 Input::FromTopLeft({x, y}, static_cast<float>(Screen::height())));
}

void GameInputSink::PointerUp(float x, float y) {
    EnsureAttached();
    Input::Of(world_).InjectUp(Input::kMousePointerId,
                               Input::FromTopLeft({x, y}, static_cast<float>(Screen::height())));
}

void GameInputSink::Key(const std::string& name) {
    onKey.Invoke(name);
}

bool GameInputSink::TapWidget(const std::string& path) {
    EnsureAttached();
    GameObject* widget = world_.Find(path);
    if (!widget) {
        Log::Error("Scripted tap on '" + path + "': no such widget is showing");
        return false;
    }
    auto& events = ui::EventSystem::Of(world_);
    std::string why;
    if (!events.CanTap(*widget, &why)) {
        Log::Error("Scripted tap on '" + path + "': " + why);
        return false;
    }
    Vector2 centre = ui::EventSystem::ScreenCentre(*ui::RectTransform::Of(*widget));
    auto& input = Input::Of(world_);
    // Press and release go in back to back at one point, with no move between them; a widget that
    // fails a check above injects nothing.
    input.InjectDown(Input::kMousePointerId, centre);
    input.InjectUp(Input::kMousePointerId, centre);
    return true;
}

}  // namespace engine
