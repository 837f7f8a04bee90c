#pragma once

#include "engine/math/Math.h"

namespace engine {

// One finger (or the mouse, which acts as one finger) as the input layer sees it. Positions are screen
// pixels with the origin at the bottom-left corner and y pointing up.
struct Pointer {
    int id = 0;
    Vector2 position{0};
    Vector2 pressPosition{0};
    // Position at the previous event of this pointer.
    Vector2 previousPosition{0};
    double pressTime = 0;  // unscaled time of the press
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A pointer as polled during a frame: how it changed in this frame's dispatch.
struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 deltaPosition{0};  // movement during this frame
    TouchPhase phase = TouchPhase::Stationary;
};

class Input;

// Something that may take a pointer before the gestures see it (the UI event system). A handler that
// claims a press receives every later event of that pointer; gestures never see it.
class PointerHandler {
public:
    PointerHandler() = default;
    virtual ~PointerHandler();
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;

    // True claims the pointer until it is released or cancelled.
    virtual bool PointerDown(const Pointer& p) = 0;
    virtual void PointerMove(const Pointer& p) = 0;
    virtual void PointerUp(const Pointer& p) = 0;
    virtual void PointerCancel(const Pointer& p) = 0;

    Input* input() const { return input_; }

private:
    friend class Input;
    Input* input_ = nullptr;
};

}  // namespace engine
