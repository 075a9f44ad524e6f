#include "cast/TextEntry.h"

#include "foundation/Utf.h"
#include "platform/Clipboard.h"

namespace Kv::TextEntry {
namespace {

bool IsSmallLetter(char16_t c) {
    return c >= u'a' && c <= u'z';
}

}  // namespace

bool IsAlphaNumeric(char16_t c) {
    return IsSmallLetter(c) || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ' || c == u'_';
}

std::u16string ToUpper(std::u16string text) {
    for (char16_t& c : text) {
        if (IsSmallLetter(c)) c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

bool SetClipboardText(const std::u16string& text) {
    return Platform::SetClipboardText(ToUtf8(text));
}

std::u16string GetClipboardText() {
    return FromUtf8(Platform::GetClipboardText());
}

}  // namespace Kv::TextEntry
