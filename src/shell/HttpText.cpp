#include "shell/HttpText.h"

#include "foundation/Ascii.h"
#include "foundation/Format.h"
#include "foundation/Utf.h"

namespace Kv {
namespace {

std::u16string PercentEncode(std::u16string_view text, bool (*isKept)(unsigned char)) {
    std::u16string encoded;
    for (const unsigned char byte : ToLatin1(text)) {
        if (isKept(byte)) {
            encoded += byte;
        } else {
            encoded += Format(u"%%%02X", byte);
        }
    }
    return encoded;
}

bool IsUnreserved(unsigned char byte) {
    return Ascii::IsLetterOrDigit(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

bool IsVisible(unsigned char byte) {
    return byte >= '!' && byte <= '~';
}

}  // namespace

std::u16string EncodeQueryValue(std::u16string_view value) {
    return PercentEncode(value, IsUnreserved);
}

std::u16string EncodeComposedQuery(std::u16string_view query) {
    return PercentEncode(query, IsVisible);
}

}  // namespace Kv
