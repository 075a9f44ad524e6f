#pragma once

#include <string>

// What the text input member and the text inputs of dialogs have in common.
namespace Kv::TextEntry {

/// A-Z, a-z, 0-9, the space or the underscore.
bool IsAlphaNumeric(char16_t c);

/// With a-z turned into capitals.
std::u16string ToUpper(std::u16string text);

/// The desktop's clipboard. A failure gives false, or an empty text.
bool SetClipboardText(const std::u16string& text);
std::u16string GetClipboardText();

}  // namespace Kv::TextEntry
