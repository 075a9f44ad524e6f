#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kv {

/// How the text boxes of dialogs break their lines.
struct MultilineSettings {
    /// 0 breaks at spaces; anything else between any two characters, for scripts that have no spaces.
    int split = 0;
    /// When breaking anywhere: the characters that never start a line, but stay on the last one even past its width.
    std::u16string end;
};

/// The settings of all text boxes, which the shell takes from its menu configuration. Any thread may use them.
MultilineSettings GetMultilineSettings();
void SetMultilineSettings(const MultilineSettings& settings);

using TextWidthFunction = std::function<int(const std::u16string&)>;

/// Breaks `text` at each "@" and wherever a line would grow wider than `width`. An empty paragraph becomes one space.
/// A word, or a character, that is too wide by itself gets a line of its own.
std::vector<std::u16string> BreakTextBoxLines(const std::u16string& text, int width, const TextWidthFunction& widthOf,
                                              const MultilineSettings& settings);

}  // namespace Kv
