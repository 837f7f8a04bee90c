#include "game/gameplay/props/Droppable.h"

#include "engine/core/GameObject.h"
#include "engine/content/Enum.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/world/WorldLinks.h"

namespace Mirafen {

ENGINE_REGISTER_ENUM(ItemType, Candy, Cookie, Xp, BigXp, Shield, Boost, BadgeWood, BadgeWater, BadgeEarth,
                     BadgeCrystal, Adoption, Skin, COUNT);
ENGINE_REGISTER_COMPONENT(Droppable, 0);
ENGINE_REFLECT(Droppable, ENGINE_FIELD(index), ENGINE_FIELD(itemType), ENGINE_FIELD(spriteId),
               ENGINE_FIELD(canMinimap));

void Droppable::Start() {
    float x = engine::Random::Range(RANGE, -RANGE);
    float z = engine::Random::Range(RANGE, -RANGE);
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(engine::Vector3(x * JUMP_POWER, UP_POWER, z * JUMP_POWER));
    if (canMinimap)
        if (GameScreens* minimap = GameScreens::current)
            minimap->AddToMap(&transform(), spriteId, engine::Color(0, 0, 0, 0));
}

void Droppable::OnDestroyNotQuitting() {
    if (canMinimap)
        if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&transform());
}

void Droppable::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || !gameObject().activeInHierarchy()) return;
    // Experience goes to the pet walking with the player; without one the orb waits where it lies.
    bool experience = itemType == ItemType::Xp || itemType == ItemType::BigXp;
    if (experience && !(PLAYER && PLAYER->selectedMonster)) {
        engine::Log::Info("[Droppable] no pet walks with the player: the experience orb stays");
        return;
    }
    PlaySfx("PickUp", engine::Random::Range(0.8f, 1.2f));
    if (RESOURCESMANAGER)
        if (auto fx = RESOURCESMANAGER->GetFX(engine::EnumName(itemType) + "DroppableEffect"))
            engine::Instantiate(fx, transform().position() + 0.25f * transform().up(),
                                engine::Quaternion(1, 0, 0, 0), GAME ? GAME->trash.get() : nullptr);
    if (PLAYER) PLAYER->AddItem(*this);
    if (canMinimap)
        if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&transform());
    gameObject().SetActive(false);
}

}  // namespace Mirafen
