#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

// What the text input member and the text inputs of dialogs have in common.
namespace Kv::TextEntry {

/// A-Z, a-z, 0-9, the space or the underscore.
bool IsAlphaNumeric(char16_t c);

/// With a-z turned into capitals.
std::u16string ToUpper(std::u16string text);

/// With Num Lock on, turns the stroke of a keypad digit into that of the plain digit.
void ApplyNumLock(SDLKey& key, SDLMod mod, uint16_t& ch, bool& alphaNumeric);

/// The desktop's clipboard. A failure gives false, or an empty text.
bool SetClipboardText(const std::u16string& text);
std::u16string GetClipboardText();

}  // namespace Kv::TextEntry
