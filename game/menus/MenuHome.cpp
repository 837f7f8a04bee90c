/*
 * Wires the title screen's two buttons: Settings opens the panel held by the hub, and Play waits
 * for AfterInterstitial before choosing the next Game state.
 */
#include "game/menus/MenuHome.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/menus/MenuAdopt.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/SettingManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuHome, 0);
ENGINE_REFLECT(MenuHome, ENGINE_FIELD(bPlay), ENGINE_FIELD(bSetting));

void MenuHome::Start() {
    if (bPlay) bPlay->onClick.Add(this, [this] { Play(); });
    if (bSetting)
        bSetting->onClick.Add(this, [this] {
            if (Loomkit::MFManager* hub = mfManager())
                if (Loomkit::SettingManager* settings = hub->settingManager()) settings->Show();
        });
}

void MenuHome::Play() {
    // Nothing is captured, so the continuation works on the Game that exists when it runs and
    // gives up if there is none.
    AfterInterstitial([] {
        Game* g = GAME;
        if (!g) return;
        // Whole-unit comparison on purpose: only the first launch's seeded value opens adoption from here.
        bool adopt = g->menuAdopt && g->menuAdopt->adoptValue() == 1.0f;
        // Exactly 1.0 leads to Adopt; 0.5, 2.0 or a missing adoption menu leads to Playing.
        g->SetState(adopt ? Game::States::Adopt : Game::States::Playing);
    });
}

}  // namespace Mirafen
