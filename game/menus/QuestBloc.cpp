/*
 * Runs one quest row from setup to claim. SetupQuest fills in the icons and texts and subscribes
 * to the event of the quest's kind; each event then adds one, redraws the row and saves the
 * progress through CheckQuest. Reaching the target swaps the bar for a pulsing reward button,
 * whose press pays the reward, advances the saved chain and asks the panel for the next row. The
 * old row fades out by itself meanwhile, so for a short time both can exist.
 */
#include "game/menus/QuestBloc.h"

#include <string>

#include "engine/content/Enum.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/menus/DailyQuests.h"
#include "game/menus/MenuAdopt.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(QuestBloc, 0);
ENGINE_REFLECT(QuestBloc, ENGINE_FIELD(bReward), ENGINE_FIELD(quantityBar), ENGINE_FIELD(questIcon),
               ENGINE_FIELD(rewardIcon), ENGINE_FIELD(rewardIcon2), ENGINE_FIELD(tQuestQuantity),
               ENGINE_FIELD(tRewardQuantity), ENGINE_FIELD(tRewardQuantity2), ENGINE_FIELD(maskFiller),
               ENGINE_FIELD(round), ENGINE_FIELD(roundShadow), ENGINE_FIELD(tQuestName),
               ENGINE_FIELD(menuQuests));

using Loomkit::ADataManager;

// The panel set by whoever built the row comes first; the game's own panel is the fallback, and
// the result may be null.
MenuQuests* QuestBloc::Menu() const {
    if (MenuQuests* m = menuQuests.get()) return m;
    Game* g = GAME;
    return g ? g->menuQuests.get() : nullptr;
}

void QuestBloc::SetupQuest(Quest quest) {
    _quest = quest;
    // The row counts from its own start; the saved progress is added by the caller.
    _quest.currentQuantity = 0;
    if (_quest.quantity < 1) {
        engine::Log::Warning("[QuestBloc] quest " + engine::EnumName(_quest.quest) + " asks for " +
                             std::to_string(_quest.quantity) + " events; it asks for 1");
        // The quantity is a divisor for the bar, and at least 1 also means that a quest with no
        // progress is never complete.
        _quest.quantity = 1;
    }
    if (ResourcesManager* resources = RESOURCESMANAGER) {
        std::shared_ptr<engine::Sprite> kind = resources->GetIcon(engine::EnumName(_quest.quest));
        std::shared_ptr<engine::Sprite> reward = resources->GetIcon(engine::EnumName(_quest.reward));
        if (questIcon) questIcon->SetSprite(kind);
        if (rewardIcon) rewardIcon->SetSprite(reward);
        if (rewardIcon2) rewardIcon2->SetSprite(reward);
    }
    if (tQuestName) {
        // The text key is built from the enum name, for example "QUEST_Fight" for Icon::Fight. The
        // bare key is shown when no translation manager is available.
        std::string key = "QUEST_" + engine::EnumName(_quest.quest);
        Loomkit::MFManager* hub = mfManager();
        tQuestName->SetText(hub && hub->i18nManager() ? hub->i18nManager()->GetString(key) : key);
    }
    if (tQuestQuantity) tQuestQuantity->SetText("0/" + std::to_string(_quest.quantity));
    std::string reward = "x" + std::to_string(_quest.rewardQuantity);
    if (tRewardQuantity) tRewardQuantity->SetText(reward);
    if (tRewardQuantity2) tRewardQuantity2->SetText(reward);
    if (maskFiller) maskFiller->SetFillAmount(0);
    // Comes last because the event is looked up by the kind stored in _quest.
    SubscribeQuestToEvent();
}

void QuestBloc::SubscribeQuestToEvent() {
    MenuQuests* menu = Menu();
    // If the panel lists no event of that name, the row still shows but nothing advances it.
    QuestEvent* e = menu ? menu->FindQuestEvent(engine::EnumName(_quest.quest)) : nullptr;
    // Bound to this row: a row destroyed before its creation hook ran stops listening too.
    if (e) e->action.Add(this, &QuestBloc::UpdateQuest);
}

// The event is looked up again by name, so _quest.quest must not change between subscribing and
// this call.
void QuestBloc::Unsubscribe(MenuQuests* menu) {
    if (QuestEvent* e = menu ? menu->FindQuestEvent(engine::EnumName(_quest.quest)) : nullptr)
        e->action.Remove(this, &QuestBloc::UpdateQuest);
}

void QuestBloc::UpdateQuest() {
    IncreaseQuestValue(1);
    CheckQuest();
}

void QuestBloc::IncreaseQuestValue(int quantity) {
    // The count is not capped at the target, so extra events before the claim can give 6/5.
    _quest.currentQuantity = SaturatingAdd(_quest.currentQuantity, quantity);
    if (tQuestQuantity)
        tQuestQuantity->SetText(std::to_string(_quest.currentQuantity) + "/" +
                                std::to_string(_quest.quantity));
    if (maskFiller)
        maskFiller->SetFillAmount(static_cast<float>(_quest.currentQuantity) /
                                  static_cast<float>(_quest.quantity));
}

void QuestBloc::CheckQuest() {
    // This runs after each event, also past the target, and ActivateReward adds Claim again each
    // time. Clearing first leaves one listener, so one press pays once.
    if (bReward) bReward->onClick.RemoveAll();
    if (_quest.currentQuantity >= _quest.quantity) {
        ActivateReward();
        MenuQuests* menu = Menu();
        if (DailyQuests* button = menu ? menu->dailyQuests.get() : nullptr) button->SetNotification();
    }
    // Saved on each check, so a row built later starts from this count.
    ADataManager::SetInt(MenuQuests::CURRENT_QUEST_VALUE, _quest.currentQuantity);
}

void QuestBloc::ActivateReward() {
    if (round) round->SetColor(COMPLETE_COLOR);
    if (roundShadow) roundShadow->SetColor(COMPLETE_COLOR);
    if (quantityBar) quantityBar->SetActive(false);
    if (questIcon) questIcon->gameObject().SetActive(false);
    if (rewardIcon) rewardIcon->gameObject().SetActive(true);
    if (!bReward) return;
    engine::Transform& t = bReward->transform();
    // A finished quest can come through here again with the next event; the running pulse is ended
    // before a new one starts on the same transform.
    engine::tween::Kill(&t, true);
    // The -1 makes the pulse loop without end, so it runs until Claim kills it.
    engine::tween::Scale(t, PULSE_SCALE, PULSE_TIME).SetLoops(-1, engine::tween::LoopType::Yoyo);
    bReward->onClick.Add(this, &QuestBloc::Claim);
}

// Adds the reward to what the player or the adoption panel already holds: 3 candies on top of 10
// make 13. If the receiver does not exist, or the kind is not one of these three, nothing is paid.
void QuestBloc::GiveReward() {
    int q = _quest.rewardQuantity;
    Game* g = GAME;
    switch (_quest.reward) {
        case ItemType::Candy:
            if (Player* p = PLAYER) p->SetCandies(SaturatingAdd(p->candies(), q));
            break;
        case ItemType::Cookie:
            if (Player* p = PLAYER) p->SetCookies(SaturatingAdd(p->cookies(), q));
            break;
        case ItemType::Adoption:
            if (MenuAdopt* adopt = g ? g->menuAdopt.get() : nullptr)
                adopt->SetAdoptValue(adopt->adoptValue() + static_cast<float>(q));
            break;
        default:
            break;
    }
}

void QuestBloc::Claim() {
    GiveReward();
    // The row stays alive during its closing animation. An event arriving then would run
    // CheckQuest and save this quest's count over the progress of the next one.
    Unsubscribe(Menu());
    if (bReward) {
        // Removed at once, so a second press during the animation cannot pay again.
        bReward->onClick.RemoveAll();
        engine::Transform& t = bReward->transform();
        // The endless pulse drives the same scale as the closing tween below, so it has to stop
        // first.
        engine::tween::Kill(&t, true);
        if (auto* image = bReward->GetComponent<engine::ui::Image>())
            engine::tween::Fade(*image, 0, FADE_TIME);
    }
    if (tRewardQuantity) tRewardQuantity->gameObject().SetActive(false);
    if (rewardIcon) {
        engine::tween::Fade(*rewardIcon, 0, FADE_TIME);
        engine::tween::Scale(rewardIcon->transform(), PULSE_SCALE, CLAIM_TIME);
    }
    // The animation may outlast the row, for instance when the panel is torn down, so the callback
    // holds a Ref and tests it before destroying.
    engine::Ref<engine::GameObject> row(&gameObject());
    if (bReward) {
        engine::tween::Scale(bReward->transform(), PULSE_SCALE, CLAIM_TIME).OnComplete([row] {
            if (row) engine::Destroy(row.get());
        });
    } else {
        engine::Destroy(&gameObject());
    }
    // Both values are saved before QuestDone, because LoadQuests reads them back: claiming quest 2
    // saves progress 0 and index 3, and the new row shows quest 3.
    int next = MenuQuests::SavedIndex() + 1;
    ADataManager::SetInt(MenuQuests::CURRENT_QUEST_VALUE, 0);
    ADataManager::SetInt(MenuQuests::QUEST_INDEX, next);
    MenuQuests* menu = Menu();
    if (menu) menu->QuestDone();
    // Done after the next row exists. That row starts at 0 with a target of at least 1, so it
    // cannot have raised a notification that this would clear.
    if (DailyQuests* button = menu ? menu->dailyQuests.get() : nullptr) button->StopNotification();
}

void QuestBloc::OnDestroy() {
    MFBehaviour::OnDestroy();
    // Only through the live panel: at quit the panel and the game may be gone before the row.
    Unsubscribe(menuQuests.get());
}

}  // namespace Mirafen
