#pragma once

#include <string>

namespace Kv {

/// How the text boxes of all dialogs break their lines.
struct MultilineSettings {
    /// 0 breaks between words; any other value between any two characters.
    int split = 0;
    /// While `split` is not 0, the characters that never start a line.
    std::u16string end;
};

// Any thread may call these: the shell sets the values from its loading thread.
MultilineSettings GetMultilineSettings();
void SetMultilineSettings(MultilineSettings settings);

}  // namespace Kv
