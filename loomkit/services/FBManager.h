#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Start-up of the social-platform SDK.
// Declared for the hub's slot; the services module completes the class.
class FBManager : public BaseManager {};

}  // namespace Mirafen::Loomkit
