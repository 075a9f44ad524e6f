#include "cast/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include "cast/CastMemberText.h"
#include "foundation/Numbers.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"
#include "graphics/Font.h"
#include "graphics/ImageResource.h"
#include "graphics/TextSurface.h"

namespace Kv::TextLayout {
namespace {

constexpr char16_t kEllipsis[] = u"...";
constexpr int kEmptySide = 8;

void WrapParagraph(const Font& font, const std::u16string& paragraph, int width, int spacing, Lines& lines) {
    const Lines words = Split(paragraph.empty() ? u" " : paragraph, u" ", /*keep=*/true);

    std::u16string line;
    int64_t lineWidth = 0;
    for (const std::u16string& word : words) {
        const int64_t wordWidth = font.TextDim(word).w + std::ssize(word) * spacing;
        if (lineWidth + wordWidth <= width) {
            line += word;
            lineWidth += wordWidth;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = word.starts_with(u' ') ? word.substr(1) : word;
        lineWidth = Measure(font, line, spacing).w;
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

int Gaps(const std::u16string& text, int spacing) {
    return text.empty() ? 0 : WrappingMultiply(static_cast<int>(text.size()) - 1, spacing);
}

Dimension Measure(const Font& font, const std::u16string& text, int spacing) {
    const Dimension size = font.TextDim(text);
    return {WrappingAdd(size.w, Gaps(text, spacing)), size.h};
}

int Indent(int justification, int room) {
    if (justification == Justification::Center) return room / 2;
    return justification == Justification::Right ? room : 0;
}

std::u16string TrimToWidth(const Font& font, std::u16string text, int width) {
    const int dots = font.TextDim(kEllipsis).w;
    if (width <= dots || font.TextDim(text).w <= width) return text;

    while (!text.empty() && (IsHighSurrogate(text.back()) || font.TextDim(text).w + dots > width)) text.pop_back();
    return text + kEllipsis;
}

Lines Wrap(const Font& font, const std::u16string& text, int width, int spacing, bool atBreaks) {
    const Lines paragraphs = atBreaks ? Split(text, u"@") : Lines{text};

    Lines lines;
    for (const std::u16string& paragraph : paragraphs) WrapParagraph(font, paragraph, width, spacing, lines);
    return lines;
}

RenderedLines Render(Font& font, const Lines& lines, const Color& color, int spacing) {
    RenderedLines rendered;
    for (const std::u16string& line : lines) {
        rendered.push_back(std::make_unique<TextSurface>(line, &font, color, SDL_ALPHA_OPAQUE, spacing));
    }
    return rendered;
}

Dimension Extent(const RenderedLines& lines) {
    Dimension extent;
    for (const auto& line : lines) extent.Set(std::max(extent.w, line->GetW()), extent.h + line->GetH());
    return extent;
}

Dimension NonEmpty(const Dimension& size) {
    return {size.w < 1 ? kEmptySide : size.w, size.h < 1 ? kEmptySide : size.h};
}

std::unique_ptr<ImageResource> NewSheet(const Dimension& size, SDL_PixelFormat* format, const std::u16string& text,
                                        bool allowPreCut) {
    auto sheet = std::make_unique<ImageResource>(1, 1, size.w, size.h, format, allowPreCut);
    sheet->SetName(u"TextImage Resource: " + text);
    return sheet;
}

}  // namespace Kv::TextLayout
