/*
 * Wraps nlohmann's parser and writer so that bad input ends in a discarded value and a false
 * result instead of an exception. ReadFile and Parse both go through TryParse, which catches the
 * parser's exception and logs it under the caller's context; ParseQuiet stays apart because it
 * must not log.
 */
#include "engine/content/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/content/ContentLog.h"
#include "engine/core/NumberText.h"

namespace engine::json {

bool TryParse(std::string_view text, Json& out, std::string_view context) {
    try {
        out = Json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const Json::exception& e) {
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag: the position and reason are what help.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        content::ReportProblem(std::string(context) + ": malformed JSON: " + what);
        out = Json(Json::value_t::discarded);
        return false;
    }
}

Json Parse(std::string_view text, std::string_view context) {
    Json out;
    TryParse(text, out, context);
    return out;
}

bool ParseQuiet(std::string_view text, Json& out) {
    // With exceptions off, the parser signals failure through a discarded value, so that is what
    // the result tests.
    out = Json::parse(text.begin(), text.end(), nullptr, false, true);
    return !out.is_discarded();
}

bool ReadFile(const std::filesystem::path& file, Json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        content::ReportProblem(file.string() + ": cannot be read");
        out = Json(Json::value_t::discarded);
        return false;
    }
    std::ostringstream buffer;
    // An empty file adds no characters, so TryParse gets empty text and reports it as malformed.
    buffer << in.rdbuf();
    return TryParse(buffer.str(), out, file.string());
}

std::string FloatText(float value) {
    return FormatNumber(value);
}

std::string DoubleText(double value) {
    return FormatNumber(value);
}

Json FromFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The double nearest to the float's shortest text is written back as that same text.
    double d = 0;
    // For 0.1f the text is "0.1", which parses to the double 0.1; a direct cast would keep the
    // float's rounding error.
    ParseNumber(FloatText(value), d);
    return d;
}

std::string Dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
