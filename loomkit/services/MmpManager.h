#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "loomkit/core/BaseManager.h"
#include "loomkit/core/IAttribution.h"

namespace Mirafen::Loomkit {

class MmpBaseManager;
class TenjinManager;

// Install attribution: starts the attribution providers once the ad-mediation SDK is ready and fans
// milestone events and consent out to them, in list order.
class MmpManager : public BaseManager, public IAttribution {
public:
    // The provider on the hub template.
    engine::Ref<TenjinManager> tenjinManager;

    // Activates each provider's object, starts it, then raises OnMmpsInit.
    void Init();
    void SendEvent(const std::string& eventName) override;
    bool IsInit() const override;
    void SetConsent(bool consent);

    const std::vector<engine::Ref<MmpBaseManager>>& mmps() const { return _mmps; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<MmpBaseManager>> _mmps;
    bool _isInit = false;
};

}  // namespace Mirafen::Loomkit
