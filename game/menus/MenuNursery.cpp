#include "game/menus/MenuNursery.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Nurse.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuNursery, 0);
ENGINE_REFLECT(MenuNursery, ENGINE_FIELD(contentPlace), ENGINE_FIELD(contentTake), ENGINE_FIELD(bTemplate),
               ENGINE_FIELD(countText), ENGINE_FIELD(bBack));

namespace {
void SetWalkSpeed(Player* p, float speed) {
    if (p && p->stateManager)
        if (PlayerOutState* out = p->stateManager->outState.get()) out->speed = speed;
}
}  // namespace

void MenuNursery::Start() {
    if (bBack) bBack->onClick.Add(this, [this] { Hide(); });
}

void MenuNursery::Display() {
    AMenu::Display();
    SetWalkSpeed(player(), 0);
}

void MenuNursery::Hide() {
    AMenu::Hide();
    SetWalkSpeed(player(), 6);
}

}  // namespace Mirafen
