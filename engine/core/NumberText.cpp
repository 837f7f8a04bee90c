/*
 * Converts with from_chars and to_chars, which ignore the locale. ParseNumber handles the sign
 * itself before the conversion, and the formatters write into stack buffers sized for their
 * longest output.
 */
#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace engine {

template <class T>
requires std::is_arithmetic_v<T>
bool ParseNumber(std::string_view text, T& out, bool trailing) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a '-' but not a '+'; a sign followed by another sign is no number.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '-' || *first == '+')) return false;
    }
    if constexpr (std::is_unsigned_v<T>)
        if (first != last && *first == '-') return false;
    // Parsed into a local so that a failure leaves out untouched. For "12px" ptr stops at the 'p':
    // false without trailing, 12 with it.
    T value{};
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || (!trailing && ptr != last)) return false;
    out = value;
    return true;
}

// The template's body is visible only here, so a type used elsewhere needs a line in this list to
// link.
template bool ParseNumber<float>(std::string_view, float&, bool);
template bool ParseNumber<double>(std::string_view, double&, bool);
template bool ParseNumber<int>(std::string_view, int&, bool);
template bool ParseNumber<long>(std::string_view, long&, bool);
template bool ParseNumber<long long>(std::string_view, long long&, bool);
template bool ParseNumber<unsigned>(std::string_view, unsigned&, bool);
template bool ParseNumber<unsigned long>(std::string_view, unsigned long&, bool);
template bool ParseNumber<unsigned long long>(std::string_view, unsigned long long&, bool);

namespace {
template <class T>
std::string Shortest(T value) {
    // The shortest form of a double takes at most 24 characters, so the result code needs no
    // check.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string FormatNumber(float value) {
    return Shortest(value);
}

std::string FormatNumber(double value) {
    return Shortest(value);
}

std::string FormatFixed(double value, int decimals) {
    // The largest double has 309 digits before the point; with a sign, the point and 30 decimals
    // that makes 341.
    char buf[400];
    auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(decimals, 0, 30));
    if (res.ec != std::errc()) return Shortest(value);
    return std::string(buf, res.ptr);
}

}  // namespace engine
