/*
 * Breaks and measures the body text, makes one dialog item for each of its lines, and adds mark-up
 * on request. CalculateTextDims has to run first, because it writes the line breaks into `_text`
 * and leaves the size from which PlaceTextBlock works out the position for AddTextBlock. The body
 * lines are tracked in `_textItems`, so that they can be replaced, baked or removed, whereas lines
 * from mark-up are not entered there.
 */
#include <algorithm>
#include <utility>

#include "app/Korvane.h"
#include "cast/CastMemberText.h"
#include "dialogs/BodyText.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "dialogs/Markup.h"
#include "foundation/StringUtils.h"
#include "graphics/Font.h"

namespace {

constexpr int kMarkupIndent = 10;
constexpr int kMarkupLineOverlap = 2;
constexpr size_t kShortestLink = 2;
constexpr int kFrontPriority = -1;

}  // namespace

Font* CastMemberDialogResizable::BodyFont() const {
    // Falls back to the normal font also when the dialog's own font has been deleted. The result
    // can still be null, which the callers check.
    return _font ? _font.Get() : Korvane::GetApp()->fontNormal;
}

void CastMemberDialogResizable::CalculateTextDims(int& width, int& height, int /*shortestFullLine*/) {
    width = height = 0;
    const Font* font = BodyFont();
    if (_text.empty() || !font) return;

    Kv::BodyText body = Kv::BreakBodyText(_text, _shortestFullLine, _maxLines,
                                          [font](const std::u16string& piece) { return font->TextDim(piece); });
    // From here on `_text` contains the line breaks at which AddTextBlock splits it.
    _text = std::move(body.text);
    if (body.overflows) {
        DebugTrace(1, u"Text in CastMemberDialogResizable exceeded space to provided to display it.");
    }

    const Dimension size = font->TextDim(_text);
    // The offset counts as part of the size, so the dialog grows to make room for shifted text.
    width = size.w + _textOffset.x;
    height = size.h + _textOffset.y;
}

void CastMemberDialogResizable::PlaceTextBlock(int width, int textTop) {
    // Half of the extra width goes to the left of the text: an extra of 16 and a margin of 20
    // start it at 28.
    int x = _extraWidth / 2 + _marginLeft;
    if (_justify == Kv::Justification::Center) {
        const bool uniform = Korvane::GetApp()->resizableDialogLayout;
        const int room = width - _marginRight - _marginLeft;
        // The uniform layout widens the block to the whole dialog and leaves the centring to the
        // items' justification. Otherwise the block itself is moved: in a width of 300 with
        // margins of 20, text 160 wide starts at (260 - 160) / 2 + 20 = 70. Text that is too wide
        // keeps the left position.
        if (uniform && _textWidth < width) {
            x = 0;
            _textWidth = width;
        } else if (!uniform && _textWidth < room) {
            x = (room - _textWidth) / 2 + _marginLeft;
        }
    }
    AddTextBlock(x + _textOffset.x, textTop + _extraHeight / 2 + _textOffset.y, _textWidth);
}

int CastMemberDialogResizable::AddTextBlock(int x, int y, int width) {
    Font* font = BodyFont();
    if (_text.empty() || !font) return y;
    RemoveTextItems();

    const std::vector<std::u16string> lines = Kv::Split(_text, u"\n");
    for (int i = 0; i < std::ssize(lines) && i <= _maxLines; ++i) {
        const std::u16string& line = lines[i];
        DialogItem* item = Inscribe(AddText(line, x, y, 0, _fontColor, font, _justify, width), line, _shadowDepth);
        if (item) _textItems.emplace_back(item);
        // An empty line is measured as a space, so that it still takes up the height of a line.
        y += font->TextDim(line.empty() ? u" " : line).h;
    }
    return y;
}

DialogItem* CastMemberDialogResizable::Inscribe(DialogItem* label, const std::u16string& text, int shadowDepth) {
    if (!label) return nullptr;

    label->SetShadowDepth(shadowDepth);
    label->SetText(text);
    return label;
}

DialogItem* CastMemberDialogResizable::GetTextItem(int index) {
    return index >= 0 && index < std::ssize(_textItems) ? _textItems[index].Get() : nullptr;
}

void CastMemberDialogResizable::RemoveElementFromTextItems(DialogItem* item) {
    // A null item matches the first entry whose item is gone, and then only the entry is dropped.
    const auto found = std::ranges::find(_textItems, item, &Kv::Weak<DialogItem>::Get);
    if (found == _textItems.end()) return;
    _textItems.erase(found);
    if (item) RemoveElementFromItems(item);
}

void CastMemberDialogResizable::RemoveTextItems() {
    for (DialogItem* item : std::exchange(_textItems, {})) {
        if (item) RemoveElementFromItems(item);
    }
}

void CastMemberDialogResizable::SetHTMLText(const std::u16string& text, const std::u16string& linkText,
                                            const Color& color, const KvPoint& /*unused*/, Font* font,
                                            Font* headingFont) {
    // Without a font no lines are added, but the dialog still comes to the front.
    if (font) AddMarkup(text, linkText, color, *font, headingFont ? *headingFont : *font);
    SetPriority(kFrontPriority, false);
}

void CastMemberDialogResizable::AddMarkup(const std::u16string& text, const std::u16string& linkText,
                                          const Color& color, Font& font, Font& headingFont) {
    // Either font may be shared with the rest of the game.
    const int fontStyle = font.GetStyle();
    // Both styles are saved before either font is changed, because the two may be the same object.
    const int headingStyle = headingFont.GetStyle();

    const int x = _marginLeft + kMarkupIndent;
    int y = GetHeaderHeight() + _marginTop;
    font.SetStyle(Font::Plain);
    for (const Kv::MarkupLine& line : Kv::ParseMarkup(text)) {
        Font& lineFont = line.heading ? headingFont : font;
        font.SetStyle(line.style);
        Inscribe(AddText(line.text, x, y, 0, color, &lineFont), line.text, _shadowDepth);
        font.SetStyle(Font::Plain);
        headingFont.SetStyle(Font::Plain);
        // Both fonts are plain again by now, so the step does not depend on the style of the line:
        // a line skip of 18 moves down by 16.
        y += lineFont.LineSkip() - kMarkupLineOverlap;
    }
    // The link goes directly below the last line, in the plain body font.
    if (linkText.size() >= kShortestLink) AddClickableText(linkText, x, y, color, &font, kLinkId);

    font.SetStyle(fontStyle);
    headingFont.SetStyle(headingStyle);
}
