#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/Api.h"

// Numbers to and from text. The locale has no say in any of it: the decimal mark is always ".".
namespace Kv {

/// Reads leading white space, a sign and decimal digits, up to the first other character. Gives 0 without digits,
/// and the nearest `int` for a number beyond the range.
int ParseInt(std::string_view text);
int ParseInt(std::u16string_view text);

/// Reads leading white space and the longest decimal number (sign, fraction, exponent) after it; 0 without one.
double ParseDouble(std::string_view text);
/// Looks at the low byte of each unit only.
KORVANE_API double ParseDouble(std::u16string_view text);

/// Decimal digits, as "%d" prints them.
KORVANE_API std::u16string IntToText(int64_t number);
/// Six significant digits, as "%g" prints them: "5", "0.5", "3.14159", "1e+06".
KORVANE_API std::u16string DoubleToText(double number);
/// Six decimals, as "%f" prints them: "0.500000".
std::u16string DoubleToFixedText(double number);

/// Truncates toward zero. Beyond the range it gives the nearest `int`, and 0 for what is not a number.
constexpr int ToInt(double number) {
    using Limits = std::numeric_limits<int>;
    if (number >= Limits::max()) return Limits::max();
    if (number <= Limits::min()) return Limits::min();
    return number == number ? static_cast<int>(number) : 0;
}

/// Sum, difference and product that wrap modulo 2^32, where the plain operators would be undefined.
constexpr int WrappingAdd(int a, int b) {
    return static_cast<int>(int64_t{a} + b);
}
constexpr int WrappingSubtract(int a, int b) {
    return static_cast<int>(int64_t{a} - b);
}
constexpr int WrappingMultiply(int a, int b) {
    return static_cast<int>(int64_t{a} * b);
}

}  // namespace Kv
