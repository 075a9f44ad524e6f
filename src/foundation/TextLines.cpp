#include "foundation/TextLines.h"

#include <algorithm>

namespace Kv {

void RemoveCarriageReturns(std::string& text, Encoding encoding) {
    if (encoding != Encoding::Ucs2) {
        std::erase(text, '\r');
        return;
    }

    size_t kept = 0;
    for (size_t i = 0; i < text.size(); i += kUcs2UnitSize) {
        const std::string_view unit = std::string_view(text).substr(i, kUcs2UnitSize);
        if (unit == std::string_view("\r\0", kUcs2UnitSize)) continue;
        for (const char byte : unit) text[kept++] = byte;
    }
    text.resize(kept);
}

std::string_view CutByteLine(std::string_view text, int& position) {
    const size_t start = position;
    const size_t end = std::min(text.find('\n', start), text.size());
    position = static_cast<int>(std::min(end + 1, text.size()));
    return text.substr(start, end - start);
}

char32_t DecodeUtf8Unit(const unsigned char* bytes, int available, int& length) {
    const Utf8Sequence sequence =
        DecodeUtf8({reinterpret_cast<const char*>(bytes), static_cast<size_t>(std::max(available, 0))});
    length = sequence.length;
    return sequence.codePoint;
}

char16_t DecodeUcs2Unit(const unsigned char* bytes, int available) {
    return available < kUcs2UnitSize ? 0 : static_cast<char16_t>(bytes[0] | bytes[1] << 8);
}

bool CutTextLine(std::string_view text, int& position, Encoding encoding, std::u16string& line) {
    line.clear();
    if (position >= std::ssize(text)) return false;

    switch (encoding) {
        case Encoding::Utf8: return CutUtf8Line(text, position, line, DecodeUtf8Unit);
        case Encoding::Ucs2: CutUcs2Line(text, position, line, DecodeUcs2Unit); return true;
        default: line = FromLatin1(CutByteLine(text, position)); return true;
    }
}

}  // namespace Kv
