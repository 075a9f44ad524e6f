#include "foundation/Encoding.h"

#include "foundation/Utf.h"

namespace Kv {

std::string_view ByteOrderMark(Encoding encoding) {
    switch (encoding) {
        case Encoding::Ucs2: return "\xFF\xFE";
        case Encoding::Utf8: return "\xEF\xBB\xBF";
        default: return {};
    }
}

Encoding DetectEncoding(std::string_view bytes) {
    for (const Encoding encoding : {Encoding::Ucs2, Encoding::Utf8}) {
        if (bytes.starts_with(ByteOrderMark(encoding))) return encoding;
    }
    return Encoding::Ansi;
}

std::string EncodeText(std::u16string_view text, Encoding encoding) {
    if (encoding == Encoding::Utf8) return ToUtf8(text);
    if (encoding != Encoding::Ucs2) return ToLatin1(text);

    std::string bytes;
    bytes.reserve(2 * text.size());
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace Kv
