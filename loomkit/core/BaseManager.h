#pragma once

#include "engine/core/Component.h"

namespace Mirafen::Loomkit {

class MFManager;

// Base of the SDK managers on the persistent hub: the shared hub reference and quit-safe destruction.
// Each manager's creation step writes it into its hub slot.
class BaseManager : public engine::Component {
public:
    // Set by the hub's creation step; reset for every new world.
    static inline MFManager* MFMANAGER = nullptr;

    static MFManager* mfManager() { return MFMANAGER; }

protected:
    static void SetMfManager(MFManager* hub) { MFMANAGER = hub; }

    void OnApplicationQuit() override;
    void OnDestroy() override;
    // Clean-up that must not run while the application quits (the hub and its siblings are going too).
    virtual void OnDestroyNotQuitting() {}

    bool isQuitting = false;
};

}  // namespace Mirafen::Loomkit
