/*
 * Converts numbers to text and back with `std::from_chars` and `std::to_chars`, which ignore the
 * locale. The parsers strip white space and a sign with `TakeSign`, read a magnitude and apply the
 * sign last. Integers are read straight from either character width, while UTF-16 text is narrowed
 * to bytes before a floating-point parse. The parsers accept a number followed by other text; the
 * `ReadsAs` checks demand that the number fills the text, apart from white space around it.
 */
#include "foundation/Numbers.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "foundation/Ascii.h"
#include "foundation/WholeReads.h"

namespace Kv {
namespace {

constexpr int kPrintedDigits = 6;

constexpr bool IsWhiteSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Takes leading white space and a sign off `text`, and tells whether the sign was "-".
template <typename Char>
bool TakeSign(std::basic_string_view<Char>& text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    const bool negative = text.starts_with(Char{'-'});
    // At most one sign is taken, so "--5" leaves "-5", which does not begin with a digit and reads
    // as 0.
    if (negative || text.starts_with(Char{'+'})) text.remove_prefix(1);
    return negative;
}

template <typename Char>
void TakeTrailingWhiteSpace(std::basic_string_view<Char>& text) {
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
}

template <typename Char>
int ParseInteger(std::basic_string_view<Char> text) {
    // Capping the magnitude at 2^32 keeps the next step, times ten plus a digit, far inside 64
    // bits however many digits follow. The cap is still outside the range of `int`, so `ToInt`
    // turns "99999999999" into the largest `int` and "-99999999999" into the smallest.
    constexpr int64_t kBeyondRange = int64_t{1} << 32;
    const bool negative = TakeSign(text);
    int64_t magnitude = 0;
    for (const Char c : text) {
        if (!Ascii::IsDigit(c)) break;
        magnitude = std::min(magnitude * 10 + (c - '0'), kBeyondRange);
    }
    return ToInt(static_cast<double>(negative ? -magnitude : magnitude));
}

/// Of a number that no double can hold: whether it is too large, rather than too close to zero.
bool IsHuge(std::string_view number) {
    const std::string_view digits = number.substr(0, number.find_first_of("eE"));
    const int64_t exponent = digits.size() < number.size() ? ParseInt(number.substr(digits.size() + 1)) : 0;
    // Estimates the decimal exponent from the distance between the point and the first digit that
    // is not 0. "1e999" gives 1 - 0 + 999 = 1000, too large; "0.001e-400" gives 1 - 4 - 400 =
    // -403, too close to zero.
    const auto point = static_cast<int64_t>(std::min(digits.find('.'), digits.size()));
    const auto leadingDigit = static_cast<int64_t>(digits.find_first_not_of("0."));
    return point - leadingDigit + exponent > 0;
}

template <typename Number, typename... Style>
std::u16string Print(Number number, Style... style) {
    // The longest output is the largest double in fixed style: a sign, 309 digits, the point and 6
    // decimals make 317 characters, and the buffer holds 320.
    char digits[std::numeric_limits<double>::max_exponent10 + 2 * kPrintedDigits];
    char* end = std::to_chars(std::begin(digits), std::end(digits), number, style...).ptr;
    return {digits, end};
}

}  // namespace

int ParseInt(std::string_view text) {
    return ParseInteger(text);
}

int ParseInt(std::u16string_view text) {
    return ParseInteger(text);
}

double ParseDouble(std::string_view text) {
    const bool negative = TakeSign(text);
    // Words that merely begin like "inf" or "nan" are not numbers.
    if (text.empty() || !(Ascii::IsDigit(text.front()) || text.front() == '.')) return 0;

    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error == std::errc::invalid_argument) return 0;
    // `from_chars` leaves `magnitude` alone when the number is out of range, so one too close to
    // zero stays 0.
    if (error == std::errc::result_out_of_range && IsHuge({text.data(), end})) {
        magnitude = std::numeric_limits<double>::infinity();
    }
    return negative ? -magnitude : magnitude;
}

double ParseDouble(std::u16string_view text) {
    return ParseDouble(std::string(text.begin(), text.end()));
}

// Checks the form and not the range: "99999999999" passes, though `ParseInt` clamps it. A sign
// alone fails.
bool ReadsAsInt(std::u16string_view text) {
    TakeSign(text);
    TakeTrailingWhiteSpace(text);
    return !text.empty() && std::ranges::all_of(text, [](char16_t c) { return Ascii::IsDigit(c); });
}

bool ReadsAsDouble(std::u16string_view text) {
    // What the parser makes of other units, by their low byte, is never what was meant.
    if (std::ranges::any_of(text, [](char16_t c) { return c > Ascii::kLast; })) return false;
    const std::string narrow(text.begin(), text.end());
    std::string_view number = narrow;
    TakeSign(number);
    TakeTrailingWhiteSpace(number);
    if (number.empty() || !(Ascii::IsDigit(number.front()) || number.front() == '.')) return false;

    double ignored = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), ignored);
    // A number out of range still counts as one, so "1e999" passes.
    return error != std::errc::invalid_argument && end == number.data() + number.size();
}

std::u16string IntToText(int64_t number) {
    return Print(number);
}

std::u16string DoubleToText(double number) {
    return Print(number, std::chars_format::general, kPrintedDigits);
}

std::u16string DoubleToFixedText(double number) {
    return Print(number, std::chars_format::fixed, kPrintedDigits);
}

}  // namespace Kv
