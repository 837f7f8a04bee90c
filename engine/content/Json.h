#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFwd.h"

namespace engine::json {

// Parses text (comments allowed). A parse error is logged as one line naming `context` and the position,
// and gives a discarded value (`is_discarded()`), never an exception.
Json Parse(std::string_view text, std::string_view context);
// Same, reporting success; `out` is left discarded on failure.
bool TryParse(std::string_view text, Json& out, std::string_view context);
// Reads and parses a file; a missing, unreadable or malformed file is logged and gives false.
bool ReadFile(const std::filesystem::path& file, Json& out);
// Parses without logging (for probing text whose format is not known).
bool ParseQuiet(std::string_view text, Json& out);

// The shortest text that reads back as the same float ("12.5", "0.1", "1e-07").
std::string FloatText(float value);
// The shortest text that reads back as the same double.
std::string DoubleText(double value);
// A JSON number that is written as the float's shortest text (a float stored as double would otherwise be
// written with the double's digits: 0.1f as 0.10000000149011612). NaN and infinities become null.
Json FromFloat(float value);

// Writes compact (indent < 0) or indented text; invalid UTF-8 in strings is replaced, never thrown.
std::string Dump(const Json& value, int indent = -1);

}  // namespace engine::json
