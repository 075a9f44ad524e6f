#include "cast/CastMemberTextImage.h"

#include <algorithm>

#include "cast/TextLayout.h"
#include "foundation/Numbers.h"
#include "foundation/StringUtils.h"
#include "graphics/Font.h"
#include "graphics/ImageResource.h"
#include "graphics/TextSurface.h"

namespace Layout = Kv::TextLayout;

namespace {

constexpr char16_t kName[] = u"CastMemberTextImage";

}  // namespace

CastMemberTextImage::CastMemberTextImage() = default;

CastMemberTextImage::CastMemberTextImage(Cast* cast, const std::u16string& text, Font* font, const Color& color, int x,
                                         int y, int priority, int width, int spacing) {
    PlaceOn(cast, x, y, priority);
    SetName(kName);
    CastMemberTextImage::Init(text, font, color, width, spacing);
}

CastMemberTextImage::CastMemberTextImage(const std::u16string& configPath, ConfigFile* config, CueListener* owner,
                                         RemoveListener* removeListener)
    : CastMemberImage(configPath, config, owner, removeListener) {
    SetName(kName);
}

void CastMemberTextImage::Init(const std::u16string& text, Font* font, const Color& color, int width, int spacing) {
    _buttonListener = nullptr;
    _justification = Kv::Justification::Center;
    _text = text;
    _autoSize = width == 0;
    _color = color;
    _spacing = spacing;
    _width = width;
    SetDimensions(width, GetH());

    SetFont(font);
    _textSize = _font ? Layout::Measure(*_font, _text, _spacing) : Dimension();
    SetDimensions(GetW(), _textSize.h);
}

void CastMemberTextImage::SetText(const std::u16string& text, bool resetSize) {
    if (resetSize) SetDimensions(0, 0);
    _text = text.empty() ? u" " : text;
    CreateImage();
}

void CastMemberTextImage::SetTextNumber(int number, bool grouped) {
    SetText(grouped ? StringUtils::FormatNum(number) : Kv::IntToText(number), false);
}

void CastMemberTextImage::SetFont(Font* font) {
    _font = font;
    SetText(_text, false);
    SetDimensions(GetW(), _textSize.h + 1);
}

void CastMemberTextImage::SetColor(const Color& color, bool redraw) {
    _color = color;
    if (redraw) CreateImage();
}

void CastMemberTextImage::SetSpacing(int spacing, bool redraw) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    if (redraw) CreateImage();
}

void CastMemberTextImage::Justify(int justification, bool redraw) {
    if (justification == _justification) return;
    _justification = justification;
    if (redraw) CreateImage();
}

// NOLINTNEXTLINE(bugprone-virtual-near-miss): an operation of its own, beside JustifyOffset.
int CastMemberTextImage::JustifyXOffset() {
    return _justification == Kv::Justification::Center ? Kv::WrappingSubtract(GetW(), _textSize.w) / 2 : 0;
}

void CastMemberTextImage::TrySetText() {
    if (_hasImage) return;

    const std::u16string text = ReadString(_currentSection, u"Text", u"");
    if (!text.empty()) SetText(text, false);

    const Color color = ReadColor(_currentSection, u"FontCol", _color);
    if (color != _color) SetColor(color, true);
}

void CastMemberTextImage::TrySetSpacing() {
    if (_hasImage) return;

    const int spacing = ReadInt(_currentSection, u"Spacing", kNotSet);
    if (spacing != kNotSet && spacing != _spacing) SetSpacing(spacing, true);
}

void CastMemberTextImage::CreateImage() {
    if (!_font) return;

    ShowOwnSheet(_wrap ? RenderWrapped() : RenderOneLine(), true);
    if (!_autoSize) SetDimensions(_width, GetH());
    SetAlpha(_alpha);
}

std::unique_ptr<ImageResource> CastMemberTextImage::RenderOneLine() {
    if (_trimEllipsis) _text = Layout::TrimToWidth(*_font, _text, GetW());
    _textSize = Layout::Measure(*_font, _text, _spacing);

    const Layout::RenderedLines line = Layout::Render(*_font, {_text}, _color, _spacing);
    return Compose(line, Layout::NonEmpty(Layout::Extent(line)));
}

std::unique_ptr<ImageResource> CastMemberTextImage::RenderWrapped() {
    const Layout::RenderedLines lines =
        Layout::Render(*_font, Layout::Wrap(*_font, _text, _width, _spacing, _atBreaks), _color, _spacing);

    Dimension size = Layout::Extent(lines);
    if (lines.size() == 1) size.w = Kv::WrappingAdd(size.w, Layout::Gaps(_text, _spacing));
    if (lines.size() > 1) size.w = _width;
    _textSize = Layout::NonEmpty(size);
    return Compose(lines, _textSize);
}

std::unique_ptr<ImageResource> CastMemberTextImage::Compose(const Layout::RenderedLines& lines,
                                                            const Dimension& size) const {
    auto sheet = Layout::NewSheet({std::max(size.w, GetW()), size.h}, Canvas::kPerPixelFormat, _text);
    const int x = LineOffset();
    int y = 0;
    for (const auto& line : lines) {
        // A blit would blend the glyphs with the transparent sheet and leave its alpha at 0.
        sheet->RawBlit(line->GetSurface(), sheet->GetSurface(), x, y);
        y += line->GetH();
    }
    return sheet;
}

int CastMemberTextImage::LineOffset() const {
    return Kv::TextLayout::Indent(_justification, std::max(Kv::WrappingSubtract(GetW(), _textSize.w), 0));
}
