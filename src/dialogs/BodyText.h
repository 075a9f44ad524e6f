#pragma once

#include <functional>
#include <string>

#include "foundation/Dimension.h"

namespace Kv {

struct BodyText {
    std::u16string text;  ///< Its lines are divided by line feeds.
    bool overflows = false;
};

/// Gives the width of a text's widest line, and the height of all its lines.
using TextSizeFunction = std::function<Dimension(const std::u16string&)>;

/// Breaks `text` at each "@", and after each word that takes its line past `shortestFullLine` pixels. More than
/// `maxLines` lines are an overflow, and the text is cut at the first such break beyond them.
BodyText BreakBodyText(std::u16string text, int shortestFullLine, int maxLines, const TextSizeFunction& sizeOf);

}  // namespace Kv
