#include "game/menus/MenuQuests.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Mirafen {

ENGINE_REFLECT(QuestEvent, ENGINE_FIELD(eventName));
ENGINE_REGISTER_COMPONENT(MenuQuests, 0);
ENGINE_REFLECT(MenuQuests, ENGINE_FIELD(questsParent), ENGINE_FIELD(questEvents));

void MenuQuests::Display() {
    AMenu::Display();
    LoadQuests();
}

QuestEvent& MenuQuests::GetQuestEvent(const std::string& eventName) {
    for (QuestEvent& e : questEvents)
        if (e.eventName == eventName) return e;
    engine::Log::Warning("[MenuQuests] no quest event named " + eventName);
    _unknown.eventName = eventName;
    return _unknown;
}

void MenuQuests::LoadQuests() {}

}  // namespace Mirafen
