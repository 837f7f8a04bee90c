#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// The A/B sample of this install.
// Declared for the hub's slot; the services module completes the class.
class ABTestingManager : public BaseManager {};

}  // namespace Mirafen::Loomkit
