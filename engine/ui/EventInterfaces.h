#pragma once

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What a widget learns of a pointer event. Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0};
    Vector2 pressPosition{0};
    Vector2 delta{0};                    // since the previous event of this pointer
    GameObject* pointerPress = nullptr;  // the object that received the press, if any
};

// Receives presses, releases and clicks (press and release on the same target). A target that does not
// accept the pointer (a non-interactable button) still takes the press, so nothing under it gets it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool acceptsPointer() const { return true; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

// Receives drags. With the threshold in use the drag begins once the pointer has moved the event
// system's drag threshold from the press; without it, at the first movement.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual bool acceptsDrag() const { return true; }
    virtual bool useDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Sizes a layout group asks of its children. A negative value means "no opinion".
class ILayoutElement {
public:
    enum class Kind { Min, Preferred, Flexible };
    virtual ~ILayoutElement() = default;
    virtual float LayoutValue(int axis, Kind kind) const = 0;
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine::ui
