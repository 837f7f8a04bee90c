/*
 * Ends a charge's life: a tap is first counted on the charge screen, if there is one, then
 * Destruct leaves the burst and destroys the object.
 */
#include "game/gameplay/charge/UltimateCharge.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/menus/MenuUltimate.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(UltimateCharge, 0);

void UltimateCharge::Touch() {
    if (Game* g = game())
        if (MenuUltimate* screen = g->menuUltimate.get()) screen->AddCharge();
    Destruct();
}

void UltimateCharge::Destruct() {
    Game* g = game();
    MenuUltimate* screen = g ? g->menuUltimate.get() : nullptr;
    ResourcesManager* resources = resourcesManager();
    // Without the screen's trash the burst has no parent, and without the effect there is no
    // burst; the charge is destroyed either way.
    if (auto fx = resources ? resources->GetFX("ChargeEffect") : nullptr)
        engine::Instantiate(fx, transform().position(), engine::Quaternion(1, 0, 0, 0),
                            screen && screen->trash ? screen->trash.get() : nullptr);
    engine::Destroy(&gameObject());
}

}  // namespace Mirafen
