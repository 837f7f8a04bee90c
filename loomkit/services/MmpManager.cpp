/*
 * Collects the enabled attribution providers on Awake, starts them once when Init is called, and
 * relays events and consent to them. Nothing is queued here: SendEvent and SetConsent reach the
 * listed providers whether or not Init has run.
 */
#include "loomkit/services/MmpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/content/Reflect.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/MmpBaseManager.h"
#include "loomkit/services/TenjinManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(MmpManager, -15);
ENGINE_REFLECT(MmpManager, ENGINE_FIELD(tenjinManager));

void MmpManager::Awake() {
    auto* hub = mfManager();
    if (hub) {
        hub->SetMmpManager(this);
        hub->SetAttribution(this);
    }
    // Without a hub or a configuration the provider counts as enabled; only a configuration with
    // MmpTenjin false switches it off.
    bool tenjin = hub && hub->mfConfig ? hub->mfConfig->MmpTenjin : true;
    if (tenjin && tenjinManager) _mmps.emplace_back(tenjinManager.get());
}

void MmpManager::Init() {
    // The ad SDK's ready callback starts the providers; a second call would raise the event again.
    if (_isInit) return;
    for (auto& ref : _mmps) {
        MmpBaseManager* mmp = ref.get();
        if (!mmp) continue;
        mmp->gameObject().SetActive(true);
        mmp->Init();
    }
    // Raised even when the provider list is empty.
    OnMmpsInit.Invoke();
    _isInit = true;
}

void MmpManager::SendEvent(const std::string& eventName) {
    for (auto& mmp : _mmps)
        if (mmp) mmp->SendEvent(eventName);
}

bool MmpManager::IsInit() const {
    return _isInit;
}

void MmpManager::SetConsent(bool consent) {
    for (auto& mmp : _mmps)
        if (mmp) mmp->SetConsent(consent);
}

}  // namespace Mirafen::Loomkit
