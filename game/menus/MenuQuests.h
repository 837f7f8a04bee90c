#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Mirafen {

// A quest event by name; the active quest row listens to it.
struct QuestEvent {
    std::string eventName;
    engine::Event<> action;
};

// The quest panel.
class MenuQuests : public AMenu {
public:
    engine::Ref<engine::Transform> questsParent;
    std::vector<QuestEvent> questEvents;

    void Display() override;
    // The event of that name; an unknown name is logged once and answers an event nobody listens to.
    QuestEvent& GetQuestEvent(const std::string& eventName);
    void LoadQuests();

private:
    QuestEvent _unknown;
};

}  // namespace Mirafen
