#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/menus/MenuQuests.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// One row of the quest panel: the quest's icon, its progress and, once complete, the pulsing claim button.
class QuestBloc : public Loomkit::MFBehaviour {
public:
    static inline const engine::Color COMPLETE_COLOR{100 / 255.f, 255 / 255.f, 100 / 255.f, 1};
    static constexpr float PULSE_SCALE = 1.3f;
    static constexpr float PULSE_TIME = 1;
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float CLAIM_TIME = 0.5f;

    engine::Ref<engine::ui::Button> bReward;
    engine::Ref<engine::GameObject> quantityBar;
    engine::Ref<engine::ui::Image> questIcon;
    engine::Ref<engine::ui::Image> rewardIcon;
    engine::Ref<engine::ui::Image> rewardIcon2;
    engine::Ref<engine::ui::Text> tQuestQuantity;
    engine::Ref<engine::ui::Text> tRewardQuantity;
    engine::Ref<engine::ui::Text> tRewardQuantity2;
    engine::Ref<engine::ui::Image> maskFiller;
    engine::Ref<engine::ui::Image> round;
    engine::Ref<engine::ui::Image> roundShadow;
    // What the quest asks, in the player's language ("QUEST_" + the kind's name).
    engine::Ref<engine::ui::Text> tQuestName;
    // The panel that built the row (the game's panel when unset).
    engine::Ref<MenuQuests> menuQuests;

    void SetupQuest(Quest quest);
    void SubscribeQuestToEvent();
    void UpdateQuest();
    void IncreaseQuestValue(int quantity);
    void CheckQuest();
    void ActivateReward();
    void GiveReward();
    // The claim button's click.
    void Claim();

    const Quest& quest() const { return _quest; }

protected:
    void OnDestroy() override;

private:
    MenuQuests* Menu() const;
    // Stops listening to the row's event on `menu`'s list; none does nothing.
    void Unsubscribe(MenuQuests* menu);

    Quest _quest;
};

}  // namespace Mirafen
