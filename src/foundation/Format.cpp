#include "foundation/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Kv {
namespace {

constexpr int kMaxWidth = 100000;
constexpr int kDefaultPrecision = 6;
constexpr int kMaxPrecision = 100;
// The largest double has 309 digits before its point.
constexpr size_t kMaxNumberLength = 320 + kMaxPrecision;

/// One "%..." of a format.
struct Place {
    bool leftAligned = false;
    bool zeroPadded = false;
    char positiveSign = 0;
    int width = 0;
    std::optional<int> precision;
    char16_t conversion = 0;
    size_t length = 0;
};

bool IsOneOf(char16_t unit, std::u16string_view units) {
    return units.find(unit) != std::u16string_view::npos;
}

/// `text` begins with the '%'.
Place ParsePlace(std::u16string_view text) {
    Place place;
    size_t at = 1;
    const auto nextIsOneOf = [&](std::u16string_view units) { return at < text.size() && IsOneOf(text[at], units); };
    const auto readNumber = [&] {
        int number = 0;
        while (nextIsOneOf(u"0123456789")) number = std::min(number * 10 + (text[at++] - u'0'), kMaxWidth);
        return number;
    };

    for (; nextIsOneOf(u"-+0 "); ++at) {
        place.leftAligned |= text[at] == u'-';
        place.zeroPadded |= text[at] == u'0';
        if (text[at] == u'+' || (text[at] == u' ' && !place.positiveSign))
            place.positiveSign = static_cast<char>(text[at]);
    }
    place.width = readNumber();
    if (nextIsOneOf(u".")) {
        ++at;
        place.precision = readNumber();
    }
    // The argument knows its own size.
    while (nextIsOneOf(u"hlz")) ++at;
    if (nextIsOneOf(u"sScdiuxXfeg")) place.conversion = text[at++];
    place.length = at;
    return place;
}

/// Writes one argument as its place asks.
class ArgumentWriter {
public:
    ArgumentWriter(std::u16string& out, const Place& place) : _out(out), _place(place) {}

    template <typename Char>
    void operator()(std::basic_string_view<Char> text) const {
        Write(0, 0, _place.precision ? text.substr(0, *_place.precision) : text);
    }

    void operator()(FormatArg::Integer number) const {
        const char16_t conversion = _place.conversion;
        if (conversion == u'c') {
            const auto unit = static_cast<char16_t>(number.bits);
            return Write(0, 0, std::u16string_view(&unit, 1));
        }

        const bool isNegative = number.isSigned && static_cast<int64_t>(number.bits) < 0;
        const uint64_t magnitude = isNegative ? 0 - number.bits : number.bits;
        if (IsOneOf(conversion, u"feg")) return (*this)(static_cast<double>(magnitude) * (isNegative ? -1 : 1));
        if (!IsOneOf(conversion, u"uxX")) return WriteInteger(SignOf(isNegative), magnitude, 10);
        WriteInteger(0, number.is64Bit ? number.bits : static_cast<uint32_t>(number.bits),
                     conversion == u'u' ? 10 : 16);
    }

    void operator()(double number) const {
        auto style = std::chars_format::general;
        if (_place.conversion == u'f') style = std::chars_format::fixed;
        if (_place.conversion == u'e') style = std::chars_format::scientific;
        const int precision = std::min(_place.precision.value_or(kDefaultPrecision), kMaxPrecision);

        char digits[kMaxNumberLength];
        char* const end = std::to_chars(digits, std::end(digits), std::fabs(number), style, precision).ptr;
        const char sign = SignOf(std::signbit(number));
        const int zeros = std::isfinite(number) ? ZerosToFillWidth(sign, end - digits) : 0;
        Write(sign, zeros, std::string_view(digits, end));
    }

private:
    char SignOf(bool isNegative) const { return isNegative ? '-' : _place.positiveSign; }

    int ZerosToFillWidth(char sign, ptrdiff_t digitCount) const {
        if (!_place.zeroPadded || _place.leftAligned) return 0;
        return std::max(0, _place.width - static_cast<int>(digitCount) - (sign ? 1 : 0));
    }

    void WriteInteger(char sign, uint64_t magnitude, int base) const {
        char digits[kMaxNumberLength];
        char* const end = std::to_chars(digits, std::end(digits), magnitude, base).ptr;
        if (_place.conversion == u'X') {
            std::transform(digits, end, digits, [](char digit) { return digit >= 'a' ? digit - 'a' + 'A' : digit; });
        }
        const int count = static_cast<int>(end - digits);
        const int zeros = _place.precision ? std::max(0, *_place.precision - count) : ZerosToFillWidth(sign, count);
        Write(sign, zeros, std::string_view(digits, end));
    }

    template <typename Char>
    void Write(char sign, int zeros, std::basic_string_view<Char> text) const {
        const size_t length = (sign ? 1 : 0) + zeros + text.size();
        const size_t blanks = std::max<size_t>(_place.width, length) - length;

        if (!_place.leftAligned) _out.append(blanks, u' ');
        if (sign) _out += static_cast<char16_t>(sign);
        _out.append(zeros, u'0');
        for (const Char unit : text) _out += static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(unit));
        if (_place.leftAligned) _out.append(blanks, u' ');
    }

    std::u16string& _out;
    const Place& _place;
};

}  // namespace

void AppendFormat(std::u16string& out, std::u16string_view format, FormatArgs args) {
    for (size_t percent; (percent = format.find(u'%')) != std::u16string_view::npos;) {
        out += format.substr(0, percent);
        format.remove_prefix(percent);
        if (format.starts_with(u"%%")) {
            out += u'%';
            format.remove_prefix(2);
            continue;
        }

        const Place place = ParsePlace(format);
        if (place.conversion && !args.empty()) {
            std::visit(ArgumentWriter(out, place), args.front().value);
            args = args.subspan(1);
        } else {
            out += format.substr(0, place.length);
        }
        format.remove_prefix(place.length);
    }
    out += format;
}

}  // namespace Kv
