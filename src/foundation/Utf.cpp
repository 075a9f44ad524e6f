#include "foundation/Utf.h"

#include <algorithm>

namespace Kv {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char16_t kReplacementCharacter = 0xFFFD;

int EncodedLength(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    if (codePoint < 0x800) return 2;
    return codePoint < kFirstPaired ? 3 : 4;
}

void EncodeUTF8(std::string& bytes, char32_t codePoint) {
    constexpr unsigned char kFirstByteMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    const int following = EncodedLength(codePoint) - 1;

    bytes += static_cast<char>(kFirstByteMarks[following] | codePoint >> 6 * following);
    for (int i = following - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F));
}

int SequenceLength(unsigned char first) {
    if (first < 0xC2 || first > 0xF4) return 1;
    if (first < 0xE0) return 2;
    return first < 0xF0 ? 3 : 4;
}

/// Whether `byte` may stand at `index` in the sequence that begins with `first`. The second byte is narrower after
/// some first bytes, which would otherwise begin a longer form of a shorter sequence or a code point beyond the last.
bool Continues(unsigned char first, int index, unsigned char byte) {
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (index == 1 && first == 0xE0) lowest = 0xA0;
    if (index == 1 && first == 0xF0) lowest = 0x90;
    if (index == 1 && first == 0xF4) highest = 0x8F;
    return byte >= lowest && byte <= highest;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        if (IsHighSurrogate(codePoint) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            codePoint = kFirstPaired + ((codePoint - kFirstHighSurrogate) << 10) + (text[++i] - kFirstLowSurrogate);
        }
        EncodeUTF8(bytes, codePoint);
    }
    return bytes;
}

std::u16string FromUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        Utf8Sequence sequence = DecodeUtf8(bytes);
        // The end of these bytes is the end of the text, so a sequence cut off there is not well-formed either.
        if (sequence.length == 0) sequence = {static_cast<unsigned char>(bytes[0]), 1};
        AppendCodePoint(text, sequence.codePoint);
        bytes.remove_prefix(sequence.length);
    }
    return text;
}

std::string ToLatin1(std::u16string_view text) {
    return {text.begin(), text.end()};
}

std::u16string FromLatin1(std::string_view bytes) {
    std::u16string text(bytes.size(), 0);
    std::ranges::transform(bytes, text.begin(), [](char byte) { return static_cast<unsigned char>(byte); });
    return text;
}

void AppendCodePoint(std::u16string& text, char32_t codePoint) {
    if (codePoint < kFirstPaired) {
        text += static_cast<char16_t>(codePoint);
    } else if (codePoint > kLastCodePoint) {
        text += kReplacementCharacter;
    } else {
        text += static_cast<char16_t>(kFirstHighSurrogate + ((codePoint - kFirstPaired) >> 10));
        text += static_cast<char16_t>(kFirstLowSurrogate + (codePoint & 0x3FF));
    }
}

void DropLastCharacter(std::u16string& text) {
    const size_t size = text.size();
    const bool pair = size >= 2 && IsLowSurrogate(text[size - 1]) && IsHighSurrogate(text[size - 2]);
    text.resize(size - (pair ? 2 : 1));
}

Utf8Sequence DecodeUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const auto first = static_cast<unsigned char>(bytes[0]);
    const int length = SequenceLength(first);
    if (length == 1) return {first, 1};

    char32_t codePoint = first & 0x7F >> length;
    for (int index = 1; index < length; ++index) {
        if (index == std::ssize(bytes)) return {};
        const auto byte = static_cast<unsigned char>(bytes[index]);
        if (!Continues(first, index, byte)) return {first, 1};
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    return {codePoint, length};
}

}  // namespace Kv
