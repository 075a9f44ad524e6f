#include "cast/TextEntry.h"

#include "foundation/Ascii.h"
#include "foundation/Utf.h"
#include "platform/Clipboard.h"

namespace Kv::TextEntry {

bool IsAlphaNumeric(char16_t c) {
    return Ascii::IsLetterOrDigit(c) || c == u' ' || c == u'_';
}

std::u16string ToUpper(std::u16string text) {
    for (char16_t& c : text) c = Ascii::ToUpper(c);
    return text;
}

void ApplyNumLock(SDLKey& key, SDLMod mod, uint16_t& ch, bool& alphaNumeric) {
    if (!(mod & KMOD_NUM) || key < SDLK_KP0 || key > SDLK_KP9) return;

    key = static_cast<SDLKey>(SDLK_0 + (key - SDLK_KP0));
    ch = key;
    alphaNumeric = true;
}

bool SetClipboardText(const std::u16string& text) {
    return Platform::SetClipboardText(ToUtf8(text));
}

std::u16string GetClipboardText() {
    return FromUtf8(Platform::GetClipboardText());
}

}  // namespace Kv::TextEntry
