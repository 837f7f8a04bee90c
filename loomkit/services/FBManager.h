#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Starts the social-platform SDK, reports the app activation and lets the SDK freeze the game while its own
// screens cover it.
class FBManager : public BaseManager {
public:
    void InitCallback();
    // The SDK's hide callback.
    void OnHideGame(bool isGameShown);

    bool isEnable() const { return _isEnable; }

protected:
    void Awake() override;

private:
    bool _isEnable = false;
    // The time scale in force when the SDK hid the game, while it is hidden.
    bool _hidden = false;
    float _scaleBeforeHide = 1;
};

}  // namespace Mirafen::Loomkit
