#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Numbers to and from text the same way whatever the process locale: a '.' decimal point, no grouping. Data
// files, saved values and logs go through these, never through strtod, stof, printf or streams, which follow
// the locale.

// The whole of `text` as a number: an optional sign ('+' too), digits, for floating point an optional
// fraction and exponent. With `trailing` the number may be followed by other text ("1800.5MHz"). False,
// leaving `out`, when there is no number, or it does not fit.
template <class T>
requires std::is_arithmetic_v<T>
bool ParseNumber(std::string_view text, T& out, bool trailing = false);

// The shortest text that reads back as the same value ("0.1", "-2", "1e+20"); "nan", "inf" and "-inf".
std::string FormatNumber(float value);
std::string FormatNumber(double value);
// With exactly `decimals` digits after the point ("3.14").
std::string FormatFixed(double value, int decimals);

}  // namespace engine
