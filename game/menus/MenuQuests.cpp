/*
 * Shows the quest chain one row at a time and keeps its place in two saved numbers, the quest's
 * index and its progress. Opening the panel calls LoadQuests, which builds a row only if no live
 * one exists and restores the progress into it. The row itself counts events, saves progress and,
 * when claimed, advances the saved index before calling QuestDone, which builds the next row. Rows
 * find the event they listen to by the name of their quest kind.
 */
#include "game/menus/MenuQuests.h"

#include "engine/content/Enum.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/menus/DailyQuests.h"
#include "game/menus/QuestBloc.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen {

ENGINE_REGISTER_ENUM(Icon, Fight, Box, BadgeWood, BadgeWater, BadgeEarth, Training, Adoption, Evolution,
                     Ultimate, Revive);
ENGINE_REFLECT(Quest, ENGINE_FIELD(quest), ENGINE_FIELD(quantity), ENGINE_FIELD(currentQuantity),
               ENGINE_FIELD(reward), ENGINE_FIELD(rewardQuantity));
ENGINE_REFLECT(QuestEvent, ENGINE_FIELD(eventName));
ENGINE_REGISTER_COMPONENT(MenuQuests, 0);
ENGINE_REFLECT(MenuQuests, ENGINE_FIELD(dailyQuests), ENGINE_FIELD(questBlocTemplate),
               ENGINE_FIELD(questsParent), ENGINE_FIELD(questEvents), ENGINE_FIELD(quests));

using Loomkit::ADataManager;

namespace {

// A missing key reads as 0. A negative value does too, which keeps the index usable as a
// subscript.
int ReadCount(const char* key) {
    int v = ADataManager::GetInt(key, 0);
    if (v >= 0) return v;
    engine::Log::Warning(std::string("[MenuQuests] saved ") + key + " holds " + std::to_string(v) +
                         "; reading 0");
    return 0;
}

}  // namespace

int MenuQuests::SavedIndex() {
    return ReadCount(QUEST_INDEX);
}

int MenuQuests::SavedProgress() {
    return ReadCount(CURRENT_QUEST_VALUE);
}

void MenuQuests::Display() {
    AMenu::Display();
    LoadQuests();
}

QuestEvent* MenuQuests::FindQuestEvent(const std::string& eventName) {
    for (QuestEvent& e : questEvents)
        if (e.eventName == eventName) return &e;
    return nullptr;
}

QuestEvent& MenuQuests::GetQuestEvent(const std::string& eventName) {
    if (QuestEvent* e = FindQuestEvent(eventName)) return *e;
    engine::Log::Warning("[MenuQuests] no quest event named " + eventName);
    // One shared spare serves unknown names: it is renamed and emptied on each such lookup, so the
    // reference is not one to keep.
    _unknown.eventName = eventName;
    _unknown.action.RemoveAll();
    return _unknown;
}

void MenuQuests::LoadQuests() {
    int index = SavedIndex();
    // A row destroyed elsewhere leaves an empty Ref behind; it is removed first, or it would pass
    // for an active row.
    std::erase_if(currentQuests, [](const engine::Ref<QuestBloc>& row) { return !row; });
    if (!currentQuests.empty()) return;
    // With 5 quests the valid indices are 0 to 4, so 5 lands here, as does 0 for an empty list. No
    // row is built in this call.
    if (index >= static_cast<int>(quests.size())) {
        // The chain starts again with the next load, from no progress: what was saved belongs to a quest past
        // the end (a longer chain of an older version), not to the first one.
        ADataManager::SetInt(QUEST_INDEX, 0);
        ADataManager::SetInt(CURRENT_QUEST_VALUE, 0);
        return;
    }
    if (!questBlocTemplate) {
        engine::Log::Error("[MenuQuests] no quest row template: the quest cannot be shown");
        return;
    }
    engine::GameObject* go = engine::Instantiate(questBlocTemplate, questsParent.get());
    QuestBloc* row = engine::IsAlive(go) ? go->GetComponent<QuestBloc>() : nullptr;
    if (!row) {
        engine::Log::Error("[MenuQuests] the quest row template has no QuestBloc");
        if (engine::IsAlive(go)) engine::DestroyImmediate(go);
        return;
    }
    go->SetName("Quest" + std::to_string(index));
    // The order matters: SetupQuest subscribes through this panel and sets the count to 0, the
    // saved progress is then added on top, and CheckQuest last opens the reward if the target was
    // already met.
    row->menuQuests = this;
    row->SetupQuest(quests[static_cast<size_t>(index)]);
    row->IncreaseQuestValue(SavedProgress());
    row->CheckQuest();
    currentQuests.emplace_back(row);
    engine::Log::Info(
        "[MenuQuests] quest " + std::to_string(index) + " shown: " + engine::EnumName(row->quest().quest) +
        " " + std::to_string(row->quest().currentQuantity) + "/" + std::to_string(row->quest().quantity));
}

void MenuQuests::QuestDone() {
    // The claimed row is still alive for its closing animation, so it must be forgotten here;
    // LoadQuests would otherwise find it and build nothing.
    currentQuests.clear();
    LoadQuests();
}

}  // namespace Mirafen
