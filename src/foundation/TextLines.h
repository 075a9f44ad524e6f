#pragma once

#include <string>
#include <string_view>

#include "foundation/Encoding.h"
#include "foundation/Utf.h"

// How the text of a file, after its byte-order mark, is cut into lines. `InputFile` reads so, with decoders that a
// derived class may replace, and what the library writes is checked against the same rules.
namespace Kv {

constexpr int kUcs2UnitSize = 2;

/// What text mode removes: every carriage-return byte, or in UCS-2 every carriage-return unit.
void RemoveCarriageReturns(std::string& text, Encoding encoding);

/// The bytes from `position` up to the next line feed, or to the end. `position` moves past the line feed.
std::string_view CutByteLine(std::string_view text, int& position);

/// The decoders of `InputFile`. `length` is the number of bytes that the unit took. A byte that begins no well-formed
/// sequence is a unit of its own value; where the end cuts a sequence off, the code point and `length` are 0.
char32_t DecodeUtf8Unit(const unsigned char* bytes, int available, int& length);
/// 0 when fewer than two bytes are available.
char16_t DecodeUcs2Unit(const unsigned char* bytes, int available);

/// Appends the units up to the next line feed to `line`, and moves `position` past the feed. False where the end cuts
/// a sequence off. `decode` is called as `DecodeUtf8Unit` is.
template <typename Decode>
bool CutUtf8Line(std::string_view text, int& position, std::u16string& line, const Decode& decode) {
    while (position < std::ssize(text)) {
        int length = 0;
        const char32_t codePoint =
            decode(reinterpret_cast<const unsigned char*>(text.data()) + position, std::ssize(text) - position, length);
        if (length <= 0) return false;

        position += length;
        if (codePoint == U'\n') break;
        AppendCodePoint(line, codePoint);
    }
    return true;
}

/// The same for UCS-2, where nothing is cut off. `decode` is called as `DecodeUcs2Unit` is.
template <typename Decode>
void CutUcs2Line(std::string_view text, int& position, std::u16string& line, const Decode& decode) {
    while (position < std::ssize(text)) {
        const int available = static_cast<int>(std::ssize(text) - position);
        const char16_t unit = decode(reinterpret_cast<const unsigned char*>(text.data()) + position, available);
        position += std::min(kUcs2UnitSize, available);
        if (unit == u'\n') break;
        line += unit;
    }
}

/// Cuts the next line out of a text, as `InputFile` does with its own decoders, once the carriage returns that text
/// mode removes are gone. False at the end, and where the end cuts a sequence off.
bool CutTextLine(std::string_view text, int& position, Encoding encoding, std::u16string& line);

}  // namespace Kv
