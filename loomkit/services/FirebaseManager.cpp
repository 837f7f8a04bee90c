/*
 * Start only launches the asynchronous check; collection is switched on from its callback, which
 * captures nothing and so does not depend on this manager still existing.
 */
#include "loomkit/services/FirebaseManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/sdk/AnalyticsEvents.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(FirebaseManager, -15);

void FirebaseManager::Start() {
    // Collection goes on whatever the check finds.
    engine::sdk::AnalyticsEvents::Get().CheckAndFixDependenciesAsync(
        [](engine::sdk::AnalyticsEvents::DependencyStatus) {
            engine::sdk::AnalyticsEvents::Get().SetAnalyticsCollectionEnabled(true);
        });
}

}  // namespace Mirafen::Loomkit
