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

/// The sequence at the start of `bytes`; only its first byte when it is not well-formed.
std::string_view NextSequence(std::string_view bytes) {
    const int length = Utf8SequenceLength(bytes[0]);
    const std::string_view sequence = bytes.substr(0, length);
    const char32_t codePoint = DecodeUtf8Sequence(sequence);
    const bool isWellFormed = std::ssize(sequence) == length && EncodedLength(codePoint) == length &&
                              codePoint <= kLastCodePoint &&
                              std::ranges::all_of(sequence.substr(1), [](char byte) { return (byte & 0xC0) == 0x80; });
    return isWellFormed ? sequence : bytes.substr(0, 1);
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
        const std::string_view sequence = NextSequence(bytes);
        AppendCodePoint(text, DecodeUtf8Sequence(sequence));
        bytes.remove_prefix(sequence.size());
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

int Utf8SequenceLength(unsigned char first) {
    if (first < 0xC2 || first > 0xF4) return 1;
    if (first < 0xE0) return 2;
    return first < 0xF0 ? 3 : 4;
}

char32_t DecodeUtf8Sequence(std::string_view sequence) {
    char32_t codePoint = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() > 1) codePoint &= 0x7F >> sequence.size();
    for (const char byte : sequence.substr(1)) codePoint = codePoint << 6 | (byte & 0x3F);
    return codePoint;
}

}  // namespace Kv
