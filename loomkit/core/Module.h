#pragma once

#include <string>
#include <string_view>

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen::Loomkit {

// A game component with direct access to the preferences store: keys are used exactly as given, without
// the saved-data store's prefix and version suffix.
class Module : public MFBehaviour {
protected:
    static int GetInt(std::string_view name, int def);
    static void SetInt(std::string_view name, int value);
    static float GetFloat(std::string_view name, float def);
    static void SetFloat(std::string_view name, float value);
    static std::string GetString(std::string_view name, std::string_view def);
    static void SetString(std::string_view name, std::string_view value);
};

}  // namespace Mirafen::Loomkit
