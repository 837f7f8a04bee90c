/*
 * Drops the shared hub pointer at each world reset and skips a manager's own clean-up once the
 * application is quitting.
 */
#include "loomkit/core/BaseManager.h"

#include "engine/core/World.h"

namespace Mirafen::Loomkit {
namespace {
const bool kReset [[maybe_unused]] =
    (engine::World::AddResetHook([] { BaseManager::MFMANAGER = nullptr; }), true);
}  // namespace

void BaseManager::OnApplicationQuit() {
    isQuitting = true;
}

void BaseManager::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace Mirafen::Loomkit
