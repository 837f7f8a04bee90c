/*
 * Shows an arena's recommended level at its entrance and offers the arena prompt while the player
 * stands in the trigger. Entering fills in the prompt's name and element before displaying it;
 * leaving clears the name and hides it.
 */
#include "game/gameplay/world/GoArena.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/world/WorldLinks.h"
#include "game/menus/MenuArena.h"
#include "game/menus/MenuGame.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(GoArena, 0);
ENGINE_REFLECT(GoArena, ENGINE_FIELD(element), ENGINE_FIELD(recLevel), ENGINE_FIELD(tlevel));

void GoArena::Start() {
    RefreshLevelText();
    Loomkit::MFManager* hub = mfManager();
    if (hub && hub->i18nManager()) {
        // Bound to this component, so the listener goes with the map.
        hub->i18nManager()->onChange.Add(this, [this] { RefreshLevelText(); });
    }
    // Only the Park arena is put on the minimap; _onMinimap records that it was added, so that
    // destruction removes just what this component registered.
    if (element == Elements::Park) {
        if (GameScreens* minimap = GameScreens::current) {
            minimap->AddToMap(&transform(), 3, engine::Color(0, 0, 0, 0));
            _onMinimap = true;
        }
    }
}

void GoArena::OnDestroyNotQuitting() {
    if (_onMinimap)
        if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&transform());
}

void GoArena::RefreshLevelText() {
    if (!tlevel) return;
    Loomkit::MFManager* hub = mfManager();
    // Falls back to the bare key when there is no translation service, so level 12 reads "LVL"
    // with 12 on the next line.
    std::string label = hub && hub->i18nManager() ? hub->i18nManager()->GetString("LVL") : "LVL";
    tlevel->SetText(label + "\n" + std::to_string(recLevel));
}

void GoArena::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || !IsPlayerOutside()) return;
    MenuGame* hud = GAME ? GAME->menuGame.get() : nullptr;
    MenuArena* prompt = hud ? hud->menuArena.get() : nullptr;
    if (!prompt) return;
    engine::Transform* parent = transform().parent();
    // The name comes from the parent object when there is one, so renaming that object changes
    // what the prompt receives.
    prompt->arenaName = parent ? parent->gameObject().name() : gameObject().name();
    prompt->element = element;
    prompt->Display();
}

void GoArena::OnTriggerExit(engine::Collider& other) {
    // Unlike entering, leaving does not ask whether the player is outside, so the prompt also
    // closes if that state changed within the trigger.
    if (!IsPlayer(other)) return;
    MenuGame* hud = GAME ? GAME->menuGame.get() : nullptr;
    MenuArena* prompt = hud ? hud->menuArena.get() : nullptr;
    if (!prompt) return;
    prompt->arenaName = "";
    prompt->Hide();
}

}  // namespace Mirafen
