/*
 * Runs the outdoor HUD: a money readout that follows the player's change event, and a home button
 * whose work waits behind an interstitial. Awake wires both; OnEnable refreshes the readout and
 * brings back the button that an earlier press hid. The button wiring is a free function, so
 * another menu can pass its own button and event and get the same sequence.
 */
#include "game/menus/MenuOut.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuOut, 0);
ENGINE_REFLECT(MenuOut, ENGINE_FIELD(bHome), ENGINE_FIELD(money), ENGINE_FIELD(tMoney));

void WireGoHome(Loomkit::MFBehaviour& owner, engine::ui::Button* bHome, engine::Event<>& onGoHome) {
    if (!bHome) return;
    // The click runs long after this call, so button and owner are kept as Refs and tested again.
    // The event is a raw pointer: it must live as long as the owner, whose check comes before its
    // use.
    engine::Ref<engine::ui::Button> button(bHome);
    engine::Event<>* event = &onGoHome;
    engine::Ref<Loomkit::MFBehaviour> menu(&owner);
    bHome->onClick.Add(&owner, [button, event, menu] {
        AfterInterstitial([button, event, menu] {
            // The screen may be gone by the time the ad closes.
            if (!menu) return;
            PlaySfx("Select25", 1.f);
            if (button) button->gameObject().SetActive(false);
            if (Player* p = Loomkit::MFBehaviour::PLAYER)
                if (p->stateManager)
                    if (PlayerOutState* out = p->stateManager->outState.get()) out->GoHome();
            if (!event->empty()) event->Invoke();
        });
    });
}

void MenuOut::Awake() {
    AMenu::Awake();
    // The money group stays hidden until RefreshTexts has both a player and a text to fill.
    if (money) money->SetActive(false);
    if (tMoney && player()) player()->onMoneyChange.Add(this, [this](int, int) { RefreshTexts(); });
    WireGoHome(*this, bHome.get(), onGoHome);
}

void MenuOut::OnEnable() {
    RefreshTexts();
    if (bHome) bHome->gameObject().SetActive(true);
}

void MenuOut::RefreshTexts() {
    if (!tMoney || !player()) return;
    tMoney->SetText(std::to_string(player()->money()));
    if (money) money->SetActive(true);
}

}  // namespace Mirafen
