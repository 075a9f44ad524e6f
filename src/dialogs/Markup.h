#pragma once

#include <string>
#include <vector>

namespace Kv {

struct MarkupLine {
    std::u16string text;
    bool heading = false;
    int style = 0;  ///< One `Font::Style`.

    bool operator==(const MarkupLine&) const = default;
};

/// Splits `markup` at each "<BR>". A pair of tags marks its whole line and keeps only the text between them; the
/// pairs are looked for in the order "<H>", "<B>", "<U>", "<I>", and a later style replaces an earlier one. A tag
/// that has no partner, or stands on the wrong side of it, is plain text.
std::vector<MarkupLine> ParseMarkup(const std::u16string& markup);

}  // namespace Kv
