#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class UIBehaviour;
class UISystem;

// Turns pointers into widget events. A press goes to the topmost raycast target under it: overlay
// canvases by sorting order, then hierarchy order (later siblings on top), then world-space canvases by
// distance. When a raycast target is hit the UI claims the pointer, so it never starts a pan; the press
// then goes to the first pointer target at or above the hit object (a button's label gives the press to
// the button), and a target that does not accept it (not interactable) swallows it. Press and release on
// the same target make a click; movement drives the first drag target above the hit (a slider, a scroll
// view), which takes over from the press once the pointer moves dragThreshold pixels (at once for a
// slider).
class EventSystem : public Service, public PointerHandler {
public:
    struct RaycastResult {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        float distance = 0;  // along the view ray, for world-space canvases
        explicit operator bool() const { return graphic != nullptr; }
    };

    EventSystem() = default;
    ~EventSystem() override;

    static EventSystem& Of(World& world);
    static EventSystem& Get();
    static EventSystem* Find(World& world);

    // The topmost raycast target under a screen point, on up-to-date lists.
    RaycastResult Raycast(Vector2 screen);
    // The same on the lists as they are (no rebuild check).
    RaycastResult RaycastCurrent(Vector2 screen) const;
    // Every raycast target under the point, topmost first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    // The object a press at the point would reach, or null when it hits no UI or a target that does not
    // accept it.
    UIBehaviour* PressTargetAt(Vector2 screen);

    // Centre of a widget's rect in screen pixels (overlay canvases).
    static Vector2 ScreenCentre(const RectTransform& rt);
    // Whether a tap at the widget's centre reaches it now; why not, when it does not.
    bool CanTap(GameObject& widget, std::string* why = nullptr);

    bool IsPointerOverUI(int pointerId) const;
    Selectable* selected() const { return selected_.get(); }
    // The selected widget: an input field edits while selected.
    void SetSelected(Selectable* s);

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Gives the view ray through a screen point, for world-space canvases; set by the render side.
    void SetScreenRayProvider(std::function<bool(Vector2, Ray&)> provider) {
        rayProvider_ = std::move(provider);
    }

    bool PointerDown(const Pointer& p) override;
    void PointerMove(const Pointer& p) override;
    void PointerUp(const Pointer& p) override;
    void PointerCancel(const Pointer& p) override;

private:
    struct Press {
        int pointerId = 0;
        Ref<UIBehaviour> pressTarget;  // the pointer handler that got the press
        Ref<UIBehaviour> dragTarget;
        bool dragging = false;
        bool eligibleForClick = true;
        Vector2 pressPosition{0};
        Vector2 lastPosition{0};
    };

    void Attach(World& world);
    UISystem& ui();
    Press* FindPress(int pointerId);
    PointerEventData Data(const Press& pr, Vector2 position) const;
    // Calls a widget; widgets mark the lists stale themselves after running listeners.
    template <class F>
    void Deliver(F&& f);
    void EndPress(Press& pr, Vector2 position, bool allowClick);

    World* world_ = nullptr;
    UISystem* ui_ = nullptr;
    std::vector<Press> presses_;
    Ref<Selectable> selected_;
    float dragThreshold_ = 10;
    std::function<bool(Vector2, Ray&)> rayProvider_;
};

}  // namespace engine::ui
