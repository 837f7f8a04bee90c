#include "game/menus/MenuFightEnd.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/monsters/Sfx.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuFightEnd, 0);
ENGINE_REFLECT(MenuFightEnd, ENGINE_FIELD(bNext), ENGINE_FIELD(bDouble), ENGINE_FIELD(tNext),
               ENGINE_FIELD(tMoney), ENGINE_FIELD(tReward));

void MenuFightEnd::Start() {
    if (!bNext) return;
    bNext->onClick.Add(this, [this] {
        // One continuation per panel: a second press while the ad is pending does nothing.
        if (_nextPending) return;
        _nextPending = true;
        engine::Ref<MenuFightEnd> self(this);
        AfterInterstitial([self] {
            MenuFightEnd* menu = self.get();
            if (!menu) return;
            menu->_nextPending = false;
            menu->Hide();
            auto next = std::move(menu->actionNext);
            menu->actionNext = nullptr;
            if (next) next();
        });
    });
}

void MenuFightEnd::Display() {
    AMenu::Display();
    _nextPending = false;
    if (tMoney)
        if (engine::Transform* parent = tMoney->transform().parent()) parent->gameObject().SetActive(false);
    if (bDouble) bDouble->gameObject().SetActive(false);
    if (bNext) bNext->gameObject().SetActive(true);
}

}  // namespace Mirafen
