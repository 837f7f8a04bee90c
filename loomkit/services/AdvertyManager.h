#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Mirafen::Loomkit {

// Starts the in-game advertising session when the game scene starts and binds it to the game camera.
class AdvertyManager : public MFBehaviour {
public:
    static AdvertyManager* Instance() { return _instance; }

    std::string KEY_AND;
    std::string KEY_IOS;
    bool sessionActivated = false;
    // The game camera the SDK draws for; the main camera when unset.
    engine::Ref<engine::Camera> mfCamera;

    bool CanDisplayAds() const { return sessionActivated; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline AdvertyManager* _instance = nullptr;
    std::string KEY;
};

}  // namespace Mirafen::Loomkit
