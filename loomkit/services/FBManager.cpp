/*
 * Brings up the social SDK when the hub's config holds an app id, and stops game time while the
 * SDK covers the game. Awake either finds the SDK already initialised and reports the activation
 * at once, or starts it with two callbacks. Both callbacks return early unless _isEnable is set,
 * which Awake does only after finding the app id.
 */
#include "loomkit/services/FBManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/sdk/Social.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(FBManager, -15);

void FBManager::Awake() {
    auto* hub = mfManager();
    if (hub) hub->SetFbManager(this);
    if (!hub || !hub->mfConfig || hub->mfConfig->FbAppId.empty()) {
        MFConfig::LogWarning("[Facebook] no app id: the social SDK is not initialised");
        return;
    }
    _isEnable = true;
    auto& social = engine::sdk::Social::Get();
    if (social.IsInitialized()) {
        InitCallback();
        return;
    }
    // The SDK can answer after this component is gone, so each callback tests the reference before
    // using it.
    engine::Ref<FBManager> self(this);
    social.Init([self] { if (self) self->InitCallback(); },
                [self](bool isGameShown) { if (self) self->OnHideGame(isGameShown); });
}

void FBManager::InitCallback() {
    if (!_isEnable) return;
    auto& social = engine::sdk::Social::Get();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        engine::Log::Info("[Facebook] Failed to Initialize the Facebook SDK");
}

void FBManager::OnHideGame(bool isGameShown) {
    if (!_isEnable) return;
    if (!isGameShown) {
        // A second hide in a row must not save the scale again: it would read the 0 set below, and
        // the game would stay frozen on return.
        if (_hidden) return;
        _hidden = true;
        _scaleBeforeHide = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        return;
    }
    if (!_hidden) return;
    _hidden = false;
    // Give back the scale the game had (a slowed fight intro, an ad's hold), unless something else set
    // the scale while the game was covered.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(_scaleBeforeHide);
}

}  // namespace Mirafen::Loomkit
