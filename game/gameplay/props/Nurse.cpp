#include "game/gameplay/props/Nurse.h"

#include "engine/core/GameObject.h"
#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Nurse, 0);
ENGINE_REGISTER_COMPONENT(Nursery, 0);
ENGINE_REFLECT(Nurse, ENGINE_BASE(Selectable), ENGINE_FIELD(posRoaming), ENGINE_FIELD(posNusery));

void Nurse::Start() {
    _anim = GetComponentInChildren<engine::Animator>();
    if (_anim) _anim->SetBool("Stand", true);
}

}  // namespace Mirafen
