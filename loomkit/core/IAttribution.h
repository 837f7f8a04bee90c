#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Mirafen::Loomkit {

// Install attribution as the core uses it: milestone events, and whether the providers have started. The
// attribution service implements it, so the core sends milestones without depending on the services.
class IAttribution {
public:
    // Raised once, when the providers have been started; a listener added later is never called.
    engine::Event<> OnMmpsInit;

    virtual void SendEvent(const std::string& eventName) = 0;
    virtual bool IsInit() const = 0;

protected:
    ~IAttribution() = default;
};

}  // namespace Mirafen::Loomkit
