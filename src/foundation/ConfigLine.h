#pragma once

#include <string_view>

namespace Kv {

/// What one line of a configuration file says, before any blanks are trimmed from its key or its value. Reading goes by
/// it, and so does writing, which stores a line only when it says what it was written for.
struct ConfigLine {
    enum class Kind {
        Nothing,  ///< Empty, or a comment.
        Header,   ///< `name` is the section that starts here.
        Entry,    ///< `name` is the key, and `value` its value.
        Bare,     ///< A line without "=": `name` is all of it.
    };

    Kind kind = Kind::Nothing;
    std::u16string_view name;
    std::u16string_view value;

    bool operator==(const ConfigLine&) const = default;
};

/// "#" cuts the line wherever it stands. Then a line that begins with ";" is a comment, and one that begins with "["
/// names the section up to the first "]", or to its end. Any other line is split at its first "=".
ConfigLine ParseConfigLine(std::u16string_view line);

}  // namespace Kv
