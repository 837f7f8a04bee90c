#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The engine's JSON value: keeps object keys in insertion order, so written records keep their declared
// field order. Headers that only pass it around include this; code that builds or reads it includes Json.h.
using Json = nlohmann::ordered_json;

}  // namespace engine
