#pragma once

#include <functional>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Api.h"

class Font;

/// Operations on text. Those that fill a vector append to it.
class KORVANE_API StringUtils {
public:
    /// Gives the width of a text in pixels.
    using TextMeasure = std::function<int(const std::u16string&)>;

    StringUtils() = delete;

    /// Without the spaces and tabs at both ends.
    static std::u16string Trim(const std::u16string& text);
    /// Unit by unit, by the rules of the C library's current locale.
    static void ToUpper(std::u16string& text);
    static void ToLower(std::u16string& text);

    /// Splits at each occurrence of the whole `delimiter` and returns the number of pieces, empty ones included. An
    /// empty text has none. With `keep`, each delimiter stays at the head of the piece that follows it.
    static int SplitString(const std::u16string& text, const std::u16string& delimiter,
                           std::vector<std::u16string>& out, bool keep = false);
    /// Splits at each run of any of the `delimiters`. With `keep`, a run between two tokens is a token too.
    static void Tokenize(const std::u16string& text, std::vector<std::u16string>& out, const std::u16string& delimiters,
                         bool keep = false);

    /// Writes reserved characters, and units below 33 or above 122, as "%" and two to four hexadecimal digits.
    static std::u16string URLEncode(const std::u16string& text);
    /// "+" becomes a space, and "%" with two digits a byte; a bad or missing digit counts as 0.
    static std::string URLDecode(const std::string& text);

    /// Groups of three digits, joined by the locale's thousands separator.
    static std::u16string FormatNum(int number, const std::locale& locale = std::locale());

    /// Breaks a text at blanks and hyphens into lines that fit `width` pixels. A single blank or hyphen that no longer
    /// fits is dropped. A word wider than a line is cut, after the line before it has ended (even an empty one).
    static void WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width,
                         const TextMeasure& measure);
    static void WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width, Font* font);
};

namespace Kv {

/// The pieces that `StringUtils::SplitString` finds.
std::vector<std::u16string> Split(std::u16string_view text, const std::u16string& delimiter, bool keep = false);

}  // namespace Kv
