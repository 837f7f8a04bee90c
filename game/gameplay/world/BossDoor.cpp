/*
 * Opens the portal when the boss pair dies and reports one go-home to analytics. Awake subscribes
 * to the boss and to two separate go-home events; whichever of those two fires first sends the
 * report and drops both subscriptions. A handle of 0 means there is no subscription.
 */
#include "game/gameplay/world/BossDoor.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/world/WorldLinks.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuGoHome.h"
#include "game/menus/MenuOut.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AnalyticsManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(BossDoor, 0);
ENGINE_REFLECT(BossDoor, ENGINE_FIELD(portal), ENGINE_FIELD(boss), ENGINE_FIELD(isBossDead));

namespace {
MenuGoHome* GoHomePrompt() {
    Game* game = LiveGame();
    return game ? game->menuGoHome.get() : nullptr;
}

MenuOut* OutdoorHud() {
    Game* game = LiveGame();
    MenuGame* hud = game ? game->menuGame.get() : nullptr;
    return hud ? hud->menuOut.get() : nullptr;
}
}  // namespace

// Every listener is bound to the door, so a door destroyed with its map is never called again.
void BossDoor::Awake() {
    MFBehaviour::Awake();
    if (boss) _bossHandle = boss->onBossDie.Add(this, [this] { OnBossDie(); });
    if (MenuGoHome* prompt = GoHomePrompt())
        _goHomeHandle = prompt->onGoHome.Add(this, [this] { ChangeArenaAndReset(); });
    if (MenuOut* out = OutdoorHud())
        _outGoHomeHandle = out->onGoHome.Add(this, [this] { ChangeArenaAndReset(); });
}

// Boss and go-home listeners are removed separately, since the go-home pair may already be gone by
// now.
void BossDoor::OnDestroyNotQuitting() {
    if (boss && _bossHandle) boss->onBossDie.Remove(_bossHandle);
    _bossHandle = 0;
    Unsubscribe();
}

void BossDoor::OnBossDie() {
    if (portal) portal->SetActive(true);
    isBossDead = true;
}

void BossDoor::ChangeArenaAndReset() {
    Loomkit::MFManager* hub = mfManager();
    if (hub && hub->analyticsManager()) hub->analyticsManager()->AddCustomEvent(1, 1);
    // Runs even when analytics is unavailable, so a later go-home is not reported in place of this
    // one.
    Unsubscribe();
}

void BossDoor::Unsubscribe() {
    // The menus are looked up again instead of being kept from Awake, as they may have gone in the
    // meantime. Zeroing both handles makes a second call do nothing.
    if (_goHomeHandle)
        if (MenuGoHome* prompt = GoHomePrompt()) prompt->onGoHome.Remove(_goHomeHandle);
    if (_outGoHomeHandle)
        if (MenuOut* out = OutdoorHud()) out->onGoHome.Remove(_outGoHomeHandle);
    _goHomeHandle = 0;
    _outGoHomeHandle = 0;
}

}  // namespace Mirafen
