#pragma once

#include <string>

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Session analytics: the record of each play session, posted to the publisher's backend.
// Declared for the hub's slot; the services module completes the class.
class AnalyticsManager : public BaseManager {
public:
    // Operations the core calls. Virtual, so the core reaches them without linking the services module.
    virtual void OnGameStarted(int level) = 0;
    virtual void OnGameFinished(bool win, const std::string& data) = 0;
};

}  // namespace Mirafen::Loomkit
