/*
 * Breaks the text of a text box into lines that fit a width. BreakTextBoxLines separates the
 * paragraphs, and BreakParagraph fills lines greedily with words or single characters, measured by
 * the caller's function. The settings are copied under a mutex.
 */
#include "dialogs/TextBoxLines.h"

#include <mutex>
#include <utility>

#include "foundation/StringUtils.h"
#include "foundation/Utf.h"

namespace Kv {

namespace {

using Lines = std::vector<std::u16string>;

std::mutex settingsMutex;
MultilineSettings currentSettings;

Lines SplitIntoCharacters(const std::u16string& paragraph) {
    Lines characters;
    for (const char16_t unit : paragraph) {
        // Keeps a surrogate pair together as one character, so that a line break cannot split it.
        const bool endsPair = IsLowSurrogate(unit) && !characters.empty() && IsHighSurrogate(characters.back().back());
        if (!endsPair) characters.emplace_back();
        characters.back() += unit;
    }
    return characters;
}

void BreakParagraph(const std::u16string& paragraph, int width, const TextWidthFunction& widthOf,
                    const MultilineSettings& settings, Lines& lines) {
    const bool anywhere = settings.split != 0;
    std::u16string line;
    int lineWidth = 0;

    for (const std::u16string& piece :
         anywhere ? SplitIntoCharacters(paragraph) : Split(paragraph, u" ", /*keep=*/true)) {
        const int pieceWidth = widthOf(piece);
        const bool clings = anywhere && settings.end.find(piece) != std::u16string::npos;
        // An empty line takes any piece, however wide. With a width of 6 and characters 1 wide,
        // "aa bbb cc" fills the first line with 2 + 4 = 6, and "cc" starts the next.
        if (line.empty() || clings || lineWidth + pieceWidth <= width) {
            line += piece;
            lineWidth += pieceWidth;
        } else {
            // A word comes with the space before it, which the break replaces.
            lines.push_back(std::exchange(line, anywhere ? piece : piece.substr(1)));
            lineWidth = widthOf(line);
        }
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

MultilineSettings GetMultilineSettings() {
    const std::lock_guard lock(settingsMutex);
    return currentSettings;
}

void SetMultilineSettings(const MultilineSettings& settings) {
    const std::lock_guard lock(settingsMutex);
    currentSettings = settings;
}

Lines BreakTextBoxLines(const std::u16string& text, int width, const TextWidthFunction& widthOf,
                        const MultilineSettings& settings) {
    Lines lines;
    for (const std::u16string& paragraph : Split(text, u"@")) {
        // Without the space, an empty paragraph would give no line and the blank line would
        // vanish.
        BreakParagraph(paragraph.empty() ? u" " : paragraph, width, widthOf, settings, lines);
    }
    return lines;
}

}  // namespace Kv
