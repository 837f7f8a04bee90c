#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// The analytics HTTP client.
// Declared for the hub's slot; the services module completes the class.
class RequestManager : public BaseManager {};

}  // namespace Mirafen::Loomkit
