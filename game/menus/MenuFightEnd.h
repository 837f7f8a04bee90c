#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Mirafen {

// The panel after a won fight: Next continues with the capture or the pair's hand-over.
class MenuFightEnd : public AMenu {
public:
    engine::Ref<engine::ui::Button> bNext;
    engine::Ref<engine::ui::Button> bDouble;
    engine::Ref<engine::ui::Text> tNext;
    engine::Ref<engine::ui::Text> tMoney;
    engine::Ref<engine::ui::Text> tReward;
    std::function<void()> actionNext;

    static constexpr float MONEY_COUNT_DURATION = 3;

    void Start() override;
    void Display() override;
    void SetMoneyReward(int rewardValue) { _moneyReward = rewardValue; }
    int moneyReward() const { return _moneyReward; }
    void ResetButtons();

private:
    void CountMoney(int from, int to);

    int _moneyReward = 0;
    bool _nextPending = false;
    bool _doublePending = false;
    bool _doublePaid = false;
};

}  // namespace Mirafen
