/*
 * Trims, splits, converts and wraps text. The splitting functions append to the caller's vector
 * and do not clear it. `WordWrap` chains two parts: `Tokenize` cuts the text into words and the
 * separators between them, and `LineFiller` packs these into lines by their measured widths.
 */
#include "foundation/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <cwctype>
#include <string_view>

#include "foundation/Format.h"
#include "foundation/Numbers.h"

namespace {

constexpr size_t kNone = std::u16string::npos;

bool NeedsUrlEscape(char16_t unit) {
    constexpr std::u16string_view kReserved = u"\"<>%\\^[]`+$,@:;/!#?=&";
    // Everything outside '!' to 'z' is escaped, and thus blanks, control characters and all that
    // is not ASCII.
    return unit < u'!' || unit > u'z' || kReserved.find(unit) != kNone;
}

int HexDigitAt(const std::string& text, size_t index) {
    int value = 0;
    // `from_chars` leaves `value` alone when it finds no digit, so a missing or wrong digit counts
    // as 0.
    if (index < text.size()) std::from_chars(&text[index], &text[index] + 1, value, 16);
    return value;
}

/// Fills lines with the tokens of a text.
class LineFiller {
public:
    LineFiller(std::vector<std::u16string>& lines, int width, const StringUtils::TextMeasure& measure)
        : _lines(lines), _width(width), _measure(measure) {}

    void Add(std::u16string token) {
        while (!token.empty()) token.erase(0, Place(token));
    }

    void Finish() {
        if (_lineWidth > 0) _lines.push_back(_line);
    }

private:
    /// Returns how many of the token's units it has dealt with, which is at least one.
    size_t Place(const std::u16string& token) {
        const int tokenWidth = _measure(token);
        // The sum is formed in 64 bits so that it cannot overflow. A line must stay below the
        // width: at width 10, a token of 4 after 6 goes to a new line, though a token of 10 may
        // fill a line alone.
        if (int64_t{_lineWidth} + tokenWidth < _width) {
            _line += token;
            _lineWidth += tokenWidth;
            return token.size();
        }

        EndLine();
        // A single blank or hyphen at the break is dropped instead of opening the next line.
        if (token == u" " || token == u"-") return token.size();

        const bool whole = tokenWidth <= _width;
        _line = whole ? token : token.substr(0, FittingLength(token));
        // A cut piece counts as a full line, so that the rest of its token goes below it. At least
        // 1 is needed for `Finish` to write the line out.
        _lineWidth = whole ? tokenWidth : std::max(_width, 1);
        return _line.size();
    }

    void EndLine() {
        // A line never holds more characters than it has pixels.
        const auto longest = static_cast<size_t>(std::max(_width, 1));
        // With a width of 3, a line of 7 characters is written as 3, 3 and 1.
        for (; _line.size() > longest; _line.erase(0, longest)) _lines.push_back(_line.substr(0, longest));
        _lines.push_back(_line);
        _line.clear();
        _lineWidth = 0;
    }

    /// Of a token that is too wide: the longest beginning that fits, or else its first character.
    size_t FittingLength(const std::u16string& token) const {
        size_t fits = 1;
        size_t tooWide = token.size();
        while (fits + 1 < tooWide) {
            // `fits` grows by doubling until a beginning is too wide, then the gap is halved, so a
            // long token is not measured at nearly full length each time. If 5 of 100 characters
            // fit, it tries 2, 4, 8, 6 and 5. This presumes that a longer beginning is never
            // narrower.
            const size_t middle = std::min(2 * fits, (fits + tooWide) / 2);
            (_measure(token.substr(0, middle)) <= _width ? fits : tooWide) = middle;
        }
        return fits;
    }

    std::vector<std::u16string>& _lines;
    const int _width;
    const StringUtils::TextMeasure& _measure;
    std::u16string _line;
    int _lineWidth = 0;
};

}  // namespace

std::u16string StringUtils::Trim(const std::u16string& text) {
    constexpr std::u16string_view kBlanks = u" \t";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == kNone) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

void StringUtils::ToUpper(std::u16string& text) {
    // Each unit is converted alone, by the rules of the current C locale, so the length stays the
    // same.
    for (char16_t& unit : text) unit = static_cast<char16_t>(std::towupper(unit));
}

void StringUtils::ToLower(std::u16string& text) {
    for (char16_t& unit : text) unit = static_cast<char16_t>(std::towlower(unit));
}

int StringUtils::SplitString(const std::u16string& text, const std::u16string& delimiter,
                             std::vector<std::u16string>& out, bool keep) {
    if (text.empty()) return 0;

    int count = 1;
    size_t start = 0;
    size_t found = text.find(delimiter);
    for (; found != kNone; ++count) {
        out.push_back(text.substr(start, found - start));
        // With `keep`, each later piece starts with its delimiter: "a,b" gives "a" and ",b".
        // Without it, "a,,b" gives "a", an empty piece and "b".
        start = keep ? found : found + delimiter.size();
        // An empty delimiter would match at the same place forever, so the search stops after one
        // match.
        found = delimiter.empty() ? kNone : text.find(delimiter, found + delimiter.size());
    }
    out.push_back(text.substr(start));
    return count;
}

std::vector<std::u16string> Kv::Split(std::u16string_view text, const std::u16string& delimiter, bool keep) {
    std::vector<std::u16string> pieces;
    StringUtils::SplitString(std::u16string(text), delimiter, pieces, keep);
    return pieces;
}

void StringUtils::Tokenize(const std::u16string& text, std::vector<std::u16string>& out,
                           const std::u16string& delimiters, bool keep) {
    size_t start = text.find_first_not_of(delimiters);
    while (start != kNone) {
        const size_t end = text.find_first_of(delimiters, start);
        out.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
        // The whole run between two tokens becomes one entry: "a - b" cut at blanks and hyphens
        // gives "a", " - " and "b". Runs at either end of the text are left out.
        if (keep && start != kNone) out.push_back(text.substr(end, start - end));
    }
}

std::u16string StringUtils::URLEncode(const std::u16string& text) {
    std::u16string encoded;
    for (const char16_t unit : text) {
        if (NeedsUrlEscape(unit)) {
            encoded += Kv::Format(u"%%%02X", int{unit});
        } else {
            encoded += unit;
        }
    }
    return encoded;
}

std::string StringUtils::URLDecode(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // "%41+b" gives "A b". The loop's own step passes the '%', the extra two its digits.
            decoded += static_cast<char>(HexDigitAt(text, i + 1) * 16 + HexDigitAt(text, i + 2));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::u16string StringUtils::FormatNum(int number, const std::locale& locale) {
    constexpr size_t kGroupSize = 3;
    const auto separator = static_cast<char16_t>(std::use_facet<std::numpunct<wchar_t>>(locale).thousands_sep());
    const size_t signLength = number < 0 ? 1 : 0;

    std::u16string text = Kv::IntToText(number);
    // Working from the right keeps the positions still to come valid: 1234567 gets separators at 4
    // and then at 1. Counting the sign keeps one from landing right after the minus of -123.
    for (size_t end = text.size(); end > signLength + kGroupSize; end -= kGroupSize) {
        text.insert(end - kGroupSize, 1, separator);
    }
    return text;
}

void StringUtils::WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width,
                           const TextMeasure& measure) {
    std::vector<std::u16string> tokens;
    Tokenize(text, tokens, u" -", true);

    LineFiller filler(lines, width, measure);
    // Each token is measured by itself and the widths are added up, so spacing that depends on
    // neighbouring tokens is not seen.
    for (std::u16string& token : tokens) filler.Add(std::move(token));
    filler.Finish();
}
