#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// The notification manager.
// Declared for the hub's slot; the services module completes the class.
class PushNotificationManager : public BaseManager {};

}  // namespace Mirafen::Loomkit
