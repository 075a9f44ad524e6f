#include "dialogs/BodyText.h"

#include <algorithm>
#include <utility>

namespace Kv {

BodyText BreakBodyText(std::u16string text, int shortestFullLine, int maxLines, const TextSizeFunction& sizeOf) {
    std::ranges::replace(text, u'@', u'\n');
    const int lineHeight = sizeOf(u"heightTest").h;

    // The piece since the last inserted break may span breaks that the text brought along.
    size_t pieceStart = 0;
    int linesBefore = 0;
    int pieceLines = 0;
    for (size_t end = 0; end < text.size(); ++end) {
        end = std::min(text.find_first_of(u" \n", end), text.size());
        const Dimension piece = sizeOf(text.substr(pieceStart, end - pieceStart));
        pieceLines = lineHeight > 0 ? piece.h / lineHeight : 0;
        if (piece.w <= shortestFullLine) continue;

        linesBefore += std::exchange(pieceLines, 0);
        if (linesBefore > maxLines) return {text.substr(0, end), true};
        if (end < text.size()) text[end] = u'\n';
        pieceStart = end + 1;
    }
    return {std::move(text), linesBefore + pieceLines > maxLines};
}

}  // namespace Kv
