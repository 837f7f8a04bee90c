/*
 * Slides the shop's doors open when the player enters the trigger and closed when he leaves, and
 * lets callers hide or show a set of objects. Enable hides the objects in toHides and Disable
 * brings them back.
 */
#include "game/gameplay/world/Shop.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/world/WorldLinks.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Shop, 0);
ENGINE_REFLECT(SlidingDoor, ENGINE_FIELD(door), ENGINE_FIELD(xDestination), ENGINE_FIELD(xInitial));
ENGINE_REFLECT(Shop, ENGINE_FIELD(toHides), ENGINE_FIELD(doors));

void Shop::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) MoveDoors(true);
}

void Shop::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) MoveDoors(false);
}

void Shop::MoveDoors(bool open) {
    PlaySfx("SlidingDoor", 1);
    for (SlidingDoor& d : doors) {
        if (!d.door) continue;
        // The running slide is dropped where it stands, so a player who turns round midway sees
        // the door reverse from there. Opening takes 0.5 and closing 1.
        engine::tween::Kill(*d.door, false);
        engine::tween::MoveLocalX(*d.door, open ? d.xDestination : d.xInitial, open ? 0.5f : 1.0f);
    }
}

void Shop::Enable() {
    for (auto& o : toHides)
        if (o) o->SetActive(false);
}

void Shop::Disable() {
    for (auto& o : toHides)
        if (o) o->SetActive(true);
}

}  // namespace Mirafen
