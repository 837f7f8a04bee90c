/*
 * Ties an ad placeholder to the in-game ad SDK, or switches it and its optional frame off when no
 * ad session is active.
 */
#include "loomkit/services/InGameAdUnit.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/InGameAds.h"
#include "loomkit/services/AdvertyManager.h"

namespace Mirafen::Loomkit {

bool InGameAdUnit::StartUnit(engine::GameObject* frame) {
    AdvertyManager* manager = AdvertyManager::Instance();
    if (!manager || !manager->sessionActivated) {
        gameObject().SetActive(false);
        if (frame) frame->SetActive(false);
        return false;
    }
    auto& sdk = engine::sdk::InGameAds::Get();
    using Unit = engine::sdk::InGameAds::AdUnit;
    // Subscribing comes before RegisterUnit so that no report is missed. Activation and delivery
    // both call Activated, so implementations must accept repeated calls.
    sdk.onUnitActivationFailed.Add(this, [this](const Unit&) { Deactivated(); });
    sdk.onUnitActivated.Add(this, [this](const Unit&) { Activated(); });
    sdk.onAdDelivered.Add(this, [this](const Unit&) { Activated(); });
    // The SDK knows a surface once it is declared; its reports then reach every placeholder.
    sdk.RegisterUnit(gameObject().name());
    return true;
}

}  // namespace Mirafen::Loomkit
