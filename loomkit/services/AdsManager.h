#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Ad mediation: interstitials, rewarded ads and the banner.
// Declared for the hub's slot; the services module completes the class.
class AdsManager : public BaseManager {};

}  // namespace Mirafen::Loomkit
