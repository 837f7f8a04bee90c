/*
 * Declares the HUD's scene references, its two events and the calls that set up a turn's actions.
 * Reference fields may be empty, and the methods test them before use.
 */
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/menus/AMenu.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// The battle HUD shown at each player turn.
class MenuFight : public AMenu {
public:
    using FightAction = std::function<bool()>;
    // Tints for the special button's icon; 70 / 255 gives about 0.27, a dark grey at full opacity.
    static constexpr engine::Color INACTIVE_BUTTON{70 / 255.f, 70 / 255.f, 70 / 255.f, 1};
    static constexpr engine::Color ACTIVE_BUTTON{1, 1, 1, 240 / 255.f};
    static constexpr engine::Vector2 HUD_POSITION{0, 1544};

    engine::Ref<engine::ui::Text> tCookies;
    engine::Ref<engine::ui::Button> bCookie;
    engine::Ref<engine::ui::Button> bAttack;
    engine::Ref<engine::ui::Button> bSpecial;
    // Shown while the special is deactivated, hidden once SetSpecial installs an action.
    engine::Ref<engine::GameObject> levelBanner;
    engine::Ref<engine::ui::Text> tTurn;
    engine::Ref<engine::ui::Text> tShields;
    engine::Ref<engine::ui::Text> tBoosts;
    engine::Ref<engine::ui::Button> bElement;
    engine::Ref<engine::GameObject> elementTab;
    // Raised before Display unlocks the buttons, so a listener that locks them is overridden.
    engine::Event<> onDisplay;
    engine::Event<> onHide;
    engine::Ref<engine::GameObject> rewwardCookie;

    void Awake() override;
    void Start() override;
    void Display() override;
    void Hide() override;
    void SetAttack(std::function<void()> action);
    // The action returns true when it was carried out, which locks the buttons.
    void SetSpecial(FightAction action);
    void DeactivateUltimate();
    void RefreshSpecial(int turn);
    void LockButtons();
    void UnlockButtons();
    void ClearListeners();
    void Reset() { ClearListeners(); }
    void ShowReward(bool show);
};

}  // namespace Mirafen
