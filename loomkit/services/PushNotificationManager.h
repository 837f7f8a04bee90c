#pragma once

#include <string>

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Notifications are not scheduled on this platform: the manager holds its hub slot, reports an empty
// status for the session record and has nothing to delete.
class PushNotificationManager : public BaseManager {
public:
    std::string GetStatus() const { return ""; }
    void DeleteNotification(const std::string& key) {}

protected:
    void Awake() override;
};

}  // namespace Mirafen::Loomkit
