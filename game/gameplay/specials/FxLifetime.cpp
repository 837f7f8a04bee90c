#include "game/gameplay/specials/FxLifetime.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(FxLifetime, 0);
ENGINE_REFLECT(FxLifetime, ENGINE_FIELD(lifetime), ENGINE_FIELD(stopBefore));

void FxLifetime::Start() {
    if (stopBefore > 0) {
        InvokeCallback(
            std::max(0.f, lifetime - stopBefore),
            [this] {
                for (engine::ParticleSystem* ps :
                     gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
                    ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmitting);
            },
            false);
    }
    InvokeCallback(
        lifetime, [this] { engine::Destroy(&gameObject()); }, false);
}

}  // namespace Mirafen
