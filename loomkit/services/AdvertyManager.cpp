/*
 * Keeps one live instance of the component and, on Start, opens the in-game ad session with
 * KEY_AND and the chosen camera; sessionActivated turns true there and drops to false when the SDK
 * reports a failed activation.
 */
#include "loomkit/services/AdvertyManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/sdk/InGameAds.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(AdvertyManager, -1);
ENGINE_REFLECT(AdvertyManager, ENGINE_FIELD(KEY_AND), ENGINE_FIELD(KEY_IOS), ENGINE_FIELD(mfCamera));

void AdvertyManager::Awake() {
    MFBehaviour::Awake();
    if (_instance && _instance != this && _instance->alive()) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
}

void AdvertyManager::Start() {
    KEY = KEY_AND;
    engine::sdk::InGameAds& sdk = engine::sdk::InGameAds::Get();
    sdk.Init(KEY, engine::sdk::InGameAds::PlatformMode::Mobile, false,
             {"Consent strings from IAB Transparency and Consent Framework"});
    engine::Camera* camera = mfCamera ? mfCamera.get() : engine::Camera::main();
    sdk.SetMainCamera(camera);
    sessionActivated = true;
    sdk.onSessionActivationFailed.Add(this, [this] { sessionActivated = false; });
}

// A duplicate destroyed by Awake also ends here, so only the object that holds the pointer may
// clear it.
void AdvertyManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    MFBehaviour::OnDestroy();
}

}  // namespace Mirafen::Loomkit
