#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/gameplay/props/ItemType.h"
#include "game/menus/AMenu.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace Mirafen {

class DailyQuests;
class QuestBloc;

// A quest's kind; its name is also the name of the event that advances it and of its icon.
enum class Icon {
    Fight = 0,
    Box = 1,
    BadgeWood = 2,
    BadgeWater = 3,
    BadgeEarth = 4,
    Training = 5,
    Adoption = 6,
    Evolution = 7,
    Ultimate = 8,
    Revive = 9
};

// One task of the chain: `quantity` events of its kind pay `rewardQuantity` of `reward`.
struct Quest {
    Icon quest = Icon::Fight;
    int quantity = 1;
    int currentQuantity = 0;
    ItemType reward = ItemType::Candy;
    int rewardQuantity = 0;
};

// A quest event by name; the active quest row listens to it.
struct QuestEvent {
    std::string eventName;
    engine::Event<> action;
};

// The quest panel: one row at a time, the active quest of the chain.
class MenuQuests : public AMenu {
public:
    static constexpr const char* QUEST_INDEX = "QUEST_INDEX";
    static constexpr const char* CURRENT_QUEST_VALUE = "CURRENT_QUEST_VALUE";

    engine::Ref<DailyQuests> dailyQuests;
    std::shared_ptr<engine::Template> questBlocTemplate;
    engine::Ref<engine::Transform> questsParent;
    std::vector<QuestEvent> questEvents;
    std::vector<Quest> quests;
    // The active row; at most one.
    std::vector<engine::Ref<QuestBloc>> currentQuests;

    void Display() override;
    // The event of that name; an unknown name is logged and answers an event nobody listens to.
    QuestEvent& GetQuestEvent(const std::string& eventName);
    // The first event of that name, or none.
    QuestEvent* FindQuestEvent(const std::string& eventName);
    // Builds the active quest's row when there is none.
    void LoadQuests();
    // The active quest was claimed: its row goes and the next quest's row is built.
    void QuestDone();

    // Saved progress, a corrupt value read as 0 with a log line.
    static int SavedIndex();
    static int SavedProgress();

private:
    QuestEvent _unknown;
};

}  // namespace Mirafen
