#pragma once

#include <cstdint>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class World;
namespace ui {
class InputField;
}

// The game's end of input, for any backend: pointer positions from the window's top left become the
// world's pointer events (engine::Input, y from the bottom, the mouse's pointer id), which the UI's event
// system and then the gestures receive; a tap on a widget path (see FindWidget) presses and releases at the
// widget's centre after checking it can be tapped. Typed text goes to the input field that asked for the
// keyboard, or else to the open on-screen keyboard: "Return" submits, "Backspace" deletes a character,
// "Escape" puts the keyboard away. Other keys are announced on onKey ("Escape" is the platform's back).
class GameInputSink : public InputSink {
public:
    // Listens for input fields asking for the keyboard, so make it after the world.
    explicit GameInputSink(World& world);
    ~GameInputSink() override;
    GameInputSink(const GameInputSink&) = delete;
    GameInputSink& operator=(const GameInputSink&) = delete;

    void PointerDown(float x, float y) override;
    void PointerMove(float x, float y) override;
    void PointerUp(float x, float y) override;
    void Key(const std::string& name) override;
    bool TapWidget(const std::string& path) override;
    bool Text(const std::string& utf8) override;
    bool WidgetReady(const std::string& path, std::string* why) override;
    bool wantsText() const override;

    Event<const std::string&> onKey;

private:
    // The UI takes pointers before the gestures, and world-space canvases are hit along the main camera's
    // view ray.
    void EnsureAttached();
    ui::InputField* focusedField() const;
    GameObject* Tappable(const std::string& path, std::string* why);

    World& world_;
    bool attached_ = false;
    Ref<ui::InputField> field_;
    uint64_t requested_ = 0, dismissed_ = 0;
};

}  // namespace engine
