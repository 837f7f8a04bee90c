#include "game/gameplay/specials/MonsterAnimationSound.h"

#include "engine/anim/Methods.h"
#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/monsters/Sfx.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MonsterAnimationSound, 0);
ENGINE_REFLECT(MonsterAnimationSound);
ENGINE_METHOD(MonsterAnimationSound, ChargeAttack);
ENGINE_METHOD(MonsterAnimationSound, BigAttack);
ENGINE_METHOD(MonsterAnimationSound, ClapHand);

void MonsterAnimationSound::ChargeAttack() {
    PlaySfx("ChargeAttack");
}

void MonsterAnimationSound::BigAttack() {
    PlaySfx("BigAttack");
}

void MonsterAnimationSound::ClapHand() {
    PlaySfx("Slap");
}

}  // namespace Mirafen
