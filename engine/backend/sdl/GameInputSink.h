#pragma once

#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/Event.h"

namespace engine {

class World;

// The game's end of input, for any backend: pointer positions from the window's top left become the
// world's pointer events (engine::Input, y from the bottom, the mouse's pointer id), which the UI's event
// system and then the gestures receive; a tap on a widget path presses and releases at the widget's centre
// after checking it can be tapped; keys are announced on onKey ("Escape" is the platform's back).
class GameInputSink : public InputSink {
public:
    explicit GameInputSink(World& world);

    void PointerDown(float x, float y) override;
    void PointerMove(float x, float y) override;
    void PointerUp(float x, float y) override;
    void Key(const std::string& name) override;
    bool TapWidget(const std::string& path) override;

    Event<const std::string&> onKey;

private:
    // The UI takes pointers before the gestures, and world-space canvases are hit along the main camera's
    // view ray.
    void EnsureAttached();

    World& world_;
    bool attached_ = false;
};

}  // namespace engine
