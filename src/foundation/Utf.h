#pragma once

#include <string>
#include <string_view>

namespace Kv {

/// A surrogate pair becomes four bytes, and a lone surrogate three of its own.
std::string ToUtf8(std::u16string_view text);
/// The inverse of `ToUtf8`. A byte that begins no well-formed sequence becomes the unit of its own value.
std::u16string FromUtf8(std::string_view bytes);

/// The low byte of each unit.
std::string ToLatin1(std::u16string_view text);
/// Each byte, zero-extended.
std::u16string FromLatin1(std::string_view bytes);

/// Appends one unit, or a surrogate pair.
void AppendCodePoint(std::u16string& text, char32_t codePoint);
/// Removes the last unit, or the last surrogate pair, of a text that is not empty.
void DropLastCharacter(std::u16string& text);
/// A code point and the number of bytes that encode it.
struct Utf8Sequence {
    char32_t codePoint = 0;
    int length = 0;
};
/// The sequence at the start of `bytes`: a well-formed one, a lone surrogate's own three bytes included, or else the
/// first byte alone, whose value is its code point, also when a later byte is what breaks the sequence. When the bytes
/// end inside a sequence that they begin well, or are empty, both are 0.
Utf8Sequence DecodeUtf8(std::string_view bytes);

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace Kv
