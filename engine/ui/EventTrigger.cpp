#include "engine/ui/EventTrigger.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(EventTrigger, 0);

void EventTrigger::Raise(Event<const PointerEventData&>& ev, const PointerEventData& e, const char* what) {
    std::string name = gameObject().name();
    try {
        ev.Invoke(e);
    } catch (const std::exception& ex) {
        Log::Error("EventTrigger '" + name + "': a " + what + " listener threw: " + ex.what());
    } catch (...) {
        Log::Error("EventTrigger '" + name + "': a " + what + " listener threw");
    }
    MarkStale();
}

}  // namespace engine::ui
