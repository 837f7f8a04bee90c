#pragma once

#include <string>

#include "engine/core/Event.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Install attribution: fans milestone events out to the attribution providers.
// Declared for the hub's slot; the services module completes the class.
class MmpManager : public BaseManager {
public:
    // Raised once, when the providers have been started.
    engine::Event<> OnMmpsInit;

    // Operations the core calls. Virtual, so the core reaches them without linking the services module.
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual bool IsInit() const = 0;
};

}  // namespace Mirafen::Loomkit
