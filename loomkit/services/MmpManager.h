#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

class MmpBaseManager;
class TenjinManager;

// Install attribution: starts the attribution providers once the ad-mediation SDK is ready and fans
// milestone events and consent out to them, in list order.
class MmpManager : public BaseManager {
public:
    // Raised once, when the providers have been started; a listener added later is never called.
    engine::Event<> OnMmpsInit;

    // The provider on the hub template.
    engine::Ref<TenjinManager> tenjinManager;

    // Activates each provider's object, starts it, then raises OnMmpsInit.
    void Init();
    // Virtual, so the core reaches these without linking the services module.
    virtual void SendEvent(const std::string& eventName);
    virtual bool IsInit() const;
    void SetConsent(bool consent);

    const std::vector<engine::Ref<MmpBaseManager>>& mmps() const { return _mmps; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<MmpBaseManager>> _mmps;
    bool _isInit = false;
};

}  // namespace Mirafen::Loomkit
