#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Switches on data collection of the analytics-events SDK once its dependency check is done.
class FirebaseManager : public BaseManager {
protected:
    void Start() override;
};

}  // namespace Mirafen::Loomkit
