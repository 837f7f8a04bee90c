#include "game/gameplay/specials/FxLifetime.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(FxLifetime, 0);
ENGINE_REFLECT(FxLifetime, ENGINE_FIELD(lifetime));

void FxLifetime::Start() {
    InvokeCallback(
        lifetime, [this] { engine::Destroy(&gameObject()); }, false);
}

}  // namespace Mirafen
