#pragma once

#include <string>

/// The desktop's clipboard: the CLIPBOARD selection while SDL draws on X11, otherwise a buffer in this process.
/// Texts are UTF-8. Main thread only.
namespace Kv::Platform {

/// Other programs can paste the text until something else is copied or the game ends. False when the clipboard
/// cannot be had.
bool SetClipboardText(const std::string& text);

/// Empty when the clipboard holds no text, or its owner does not hand it over within a second.
std::string GetClipboardText();

/// Withdraws what the game has copied, and closes its connection to the X server.
void ReleaseClipboard();

}  // namespace Kv::Platform
