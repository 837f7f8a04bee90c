#pragma once

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// The settings window.
// Declared for the hub's slot; the services module completes the class.
class SettingManager : public BaseManager {};

}  // namespace Mirafen::Loomkit
