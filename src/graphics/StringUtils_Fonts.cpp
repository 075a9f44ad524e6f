/*
 * Measures wrapped pieces with the font's `TextDim`, or as 0 wide without a font.
 */
#include "foundation/StringUtils.h"
#include "graphics/Font.h"

void StringUtils::WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width, Font* font) {
    WordWrap(text, lines, width, [font](const std::u16string& piece) { return font ? font->TextDim(piece).w : 0; });
}
