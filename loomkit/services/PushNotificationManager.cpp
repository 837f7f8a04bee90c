/*
 * Registers the component and puts it in the hub's notification slot on Awake, if there is a hub.
 */
#include "loomkit/services/PushNotificationManager.h"

#include "engine/core/TypeRegistry.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(PushNotificationManager, -15);

void PushNotificationManager::Awake() {
    if (auto* hub = mfManager()) hub->SetPushNotificationManager(this);
}

}  // namespace Mirafen::Loomkit
