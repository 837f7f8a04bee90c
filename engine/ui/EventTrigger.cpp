/*
 * Runs a trigger's listeners for one pointer event, then marks the UI stale, since listeners may
 * have changed it.
 */
#include "engine/ui/EventTrigger.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(EventTrigger, 0);

void EventTrigger::Raise(Event<const PointerEventData&>& ev, const PointerEventData& e, const char* what) {
    ev.Invoke(e);
    MarkStale();
}

}  // namespace engine::ui
