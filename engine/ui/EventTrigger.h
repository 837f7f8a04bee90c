/*
 * Passes the event system's pointer and drag callbacks on to subscribable events, each through
 * Raise, so other components can react to touches without being pointer handlers themselves.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Raises events for the pointer on any widget, for components that react to a touch without being a
// button (a tap on a moving target).
class EventTrigger : public UIBehaviour, public IPointerHandler, public IDragHandler {
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    // An active trigger takes the press even with no listeners, so handlers further up do not get
    // it.
    bool acceptsPointer() const override { return isActiveAndEnabled(); }
    // Only an onDrag listener makes this a drag target; without one the search goes on to the
    // parents, so a scroll view above can still drag.
    bool acceptsDrag() const override { return isActiveAndEnabled() && !onDrag.empty(); }
    void OnPointerDown(const PointerEventData& e) override { Raise(onPointerDown, e, "pointer-down"); }
    void OnPointerUp(const PointerEventData& e) override { Raise(onPointerUp, e, "pointer-up"); }
    void OnPointerClick(const PointerEventData& e) override { Raise(onPointerClick, e, "click"); }
    void OnBeginDrag(const PointerEventData& e) override { Raise(onBeginDrag, e, "begin-drag"); }
    void OnDrag(const PointerEventData& e) override { Raise(onDrag, e, "drag"); }
    void OnEndDrag(const PointerEventData& e) override { Raise(onEndDrag, e, "end-drag"); }

private:
    void Raise(Event<const PointerEventData&>& ev, const PointerEventData& e, const char* what);
};

}  // namespace engine::ui
