/*
 * Runs the panel that closes a won fight. Start hooks the two buttons and the player's money
 * changes; Display must run for each new fight, since it clears the flags that lock the buttons.
 * Next waits for AfterInterstitial, then runs actionNext and hides the panel, while Double pays
 * _moneyReward through a rewarded ad. Money set on the player comes back through onMoneyChange to
 * CountMoney, which animates tMoney.
 */
#include "game/menus/MenuFightEnd.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AdsManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuFightEnd, 0);
ENGINE_REFLECT(MenuFightEnd, ENGINE_FIELD(bNext), ENGINE_FIELD(bDouble), ENGINE_FIELD(tNext),
               ENGINE_FIELD(tMoney), ENGINE_FIELD(tReward));

void MenuFightEnd::Start() {
    // The event passes the new value first and the old one second; they are swapped here because
    // CountMoney takes from, then to.
    if (Player* p = player())
        p->onMoneyChange.Add(this, [this](int value, int previous) { CountMoney(previous, value); });
    if (bNext)
        bNext->onClick.Add(this, [this] {
            // One continuation per panel: a press while the ad is pending, or after it, does nothing.
            if (_nextPending) return;
            _nextPending = true;
            engine::Ref<MenuFightEnd> self(this);
            AfterInterstitial([self] {
                MenuFightEnd* menu = self.get();
                if (!menu) return;
                // The action is moved out and cleared before it runs, so it fires once and may
                // store a new actionNext itself.
                auto next = std::move(menu->actionNext);
                menu->actionNext = nullptr;
                if (next) next();
                menu->Hide();
            });
        });
    if (bDouble)
        bDouble->onClick.Add(this, [this] {
            // The reward is paid once per won fight, however often the button is pressed.
            if (_doublePending || _doublePaid) return;
            Loomkit::MFManager* hub = mfManager();
            Loomkit::AdsManager* ads = hub ? hub->adsManager() : nullptr;
            if (!ads) return;
            // Set only after the ads manager is found, so a press without one does not lock the
            // button.
            _doublePending = true;
            engine::Ref<MenuFightEnd> self(this);
            ads->ShowRewarded([self](bool watched) {
                MenuFightEnd* menu = self.get();
                if (!menu) return;
                // Cleared even when the ad was not watched, so the player can try again.
                menu->_doublePending = false;
                if (!watched || menu->_doublePaid) return;
                menu->_doublePaid = true;
                if (Player* p = menu->player()) p->SetMoney(SaturatingAdd(p->money(), menu->_moneyReward));
            });
        });
}

void MenuFightEnd::CountMoney(int from, int to) {
    engine::ui::Text* text = tMoney.get();
    if (!text) return;
    engine::tween::FromTo(from, to, MONEY_COUNT_DURATION, [text](int v) {
        text->SetText(std::to_string(v));
    }).SetTarget(text, text);
}

void MenuFightEnd::Display() {
    AMenu::Display();
    // Nothing else clears _nextPending; without this Next would stay dead from the second fight
    // on.
    _nextPending = false;
    _doublePending = false;
    _doublePaid = false;
    if (tMoney)
        if (engine::Transform* parent = tMoney->transform().parent()) parent->gameObject().SetActive(false);
    if (bDouble) bDouble->gameObject().SetActive(false);
    if (bNext) bNext->gameObject().SetActive(true);
}

void MenuFightEnd::ResetButtons() {
    if (bNext)
        if (auto* image = bNext->gameObject().GetComponent<engine::ui::Image>())
            image->SetColor({1, 1, 1, 0.5f});
    if (tReward) {
        engine::Transform& t = tReward->transform();
        t.SetLocalPosition({0, 1000, 0});
        t.SetLocalScale({1, 1, 1});
        // 200 / 255 is about 0.78 of green, which with full red gives orange.
        tReward->SetColor({1, 200 / 255.f, 0, 1});
    }
}

}  // namespace Mirafen
