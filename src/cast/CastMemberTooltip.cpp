#include "cast/CastMemberTooltip.h"

#include <algorithm>
#include <utility>

#include "cast/TextLayout.h"
#include "foundation/ConfigFile.h"
#include "foundation/Numbers.h"
#include "graphics/Font.h"
#include "graphics/ImageResource.h"
#include "graphics/TextSurface.h"

namespace {

const Color kDefaultBackground(255, 255, 225, 255);
const Color kDefaultBorder(0, 0, 0, 255);
const Color kDefaultFontColor(0, 0, 128, 255);

}  // namespace

CastMemberTooltip::CastMemberTooltip() {
    SetName(u"CastMemberTooltip");
}

CastMemberTooltip::CastMemberTooltip(Cast* cast, const std::u16string& text, Font* font, const Color& fontColor, int x,
                                     int y, int priority, int spacing, int spacingVert)
    : CastMemberTooltip() {
    PlaceOn(cast, x, y, priority);
    _backgroundColor = kDefaultBackground;
    _fontColor = fontColor;
    _font = font;
    _lines = {text};
    _layout.spacing = spacing;
    _layout.spacingVert = spacingVert;
    _layout.alignment = Kv::Justification::Left;
    _layout.cursorOffset = {0, 0};
    Init();
}

CastMemberTooltip::CastMemberTooltip(Cast* cast, const std::u16string& configPath, int x, int y, int priority,
                                     ConfigFile* config)
    : CastMemberTooltip() {
    PlaceOn(cast, x, y, priority);
    if (configPath.empty()) {
        LoadFromConfig(config);
    } else {
        ConfigFile file(configPath);
        LoadFromConfig(&file);
    }
    Init();
}

CastMemberTooltip::~CastMemberTooltip() {
    if (_font) ConfigFile::SafeFontDelete(_font);
}

void CastMemberTooltip::LoadFromConfig(ConfigFile* config) {
    if (!config) {
        DebugOut(u"LoadFromConfig : NULL parameter.");
        return;
    }
    const auto read = [config](const char16_t* section, const char16_t* key, int& value) {
        value = config->Value(section, key, value).ToInt();
    };

    _backgroundColor = config->ValueAsColor(u"background", u"backcolor", kDefaultBackground);
    _borderColor = config->ValueAsColor(u"background", u"borderscolor", kDefaultBorder);

    _font = config->GetFont(u"font");
    _fontColor = config->ValueAsColor(u"font", u"fontcolor", kDefaultFontColor);
    read(u"font", u"spacing", _layout.spacing);
    read(u"font", u"spacingvert", _layout.spacingVert);

    read(u"margins", u"left", _layout.left);
    read(u"margins", u"right", _layout.right);
    read(u"margins", u"top", _layout.top);
    read(u"margins", u"bottom", _layout.bottom);

    read(u"appearance", u"fadein", _fading.inTime);
    read(u"appearance", u"fadeout", _fading.outTime);
    read(u"appearance", u"fadealphamax", _fading.alphaMax);
    read(u"appearance", u"alignment", _layout.alignment);
    read(u"appearance", u"cursoroffsetx", _layout.cursorOffset.x);
    read(u"appearance", u"cursoroffsety", _layout.cursorOffset.y);

    _lines.clear();
    for (const std::u16string& key : config->GetKeysInSection(u"bodytext")) {
        _lines.push_back(config->Value(u"bodytext", key, u"!!! YOU FORGET TO ADD TOOLTIP TEXT !!!").Text());
    }
}

void CastMemberTooltip::Init() {
    if (_lines.empty()) return;

    CreateImage();
    SetAlpha(0);
    FadeIn(_fading.alphaMax, _fading.inTime, nullptr);
}

void CastMemberTooltip::CreateImage() {
    if (_lines.empty() || !_font) return;

    const std::u16string& longest = *std::ranges::max_element(_lines, {}, &std::u16string::size);
    _textSize = Kv::TextLayout::Measure(*_font, longest, _layout.spacing);

    std::unique_ptr<ImageResource> box = DrawBox();
    _boxHeight = box->GetH();
    ShowOwnSheet(std::move(box), false);
    CastMemberTooltip::MoveWithOffsets(GetX(), GetY());
    SetAlpha(_alpha);
}

std::unique_ptr<ImageResource> CastMemberTooltip::DrawBox() const {
    const Kv::TextLayout::RenderedLines rendered = Kv::TextLayout::Render(*_font, _lines, _fontColor, _layout.spacing);
    const Dimension size = BoxSize(Kv::TextLayout::Extent(rendered));

    // In the default format, cut like every other sheet of the game.
    std::unique_ptr<ImageResource> box = Kv::TextLayout::NewSheet(size, nullptr, _lines.front(), true);
    const Kv::Rectangle area(0, 0, size.w, size.h);
    box->FillRect(area, _backgroundColor);
    box->DrawRect(area, _borderColor);

    int y = _layout.top;
    for (size_t i = 0; i < _lines.size(); ++i) {
        rendered[i]->Blit(box.get(), std::max(LineX(_lines[i], size.w), 0), y);
        y = Kv::WrappingAdd(Kv::WrappingAdd(y, rendered[i]->GetH()), _layout.spacingVert);
    }
    return box;
}

Dimension CastMemberTooltip::BoxSize(const Dimension& text) const {
    const double gaps = static_cast<double>(_lines.size() - 1) * _layout.spacingVert;
    return Kv::TextLayout::NonEmpty({Kv::ToInt(static_cast<double>(text.w) + _layout.left + _layout.right),
                                     Kv::ToInt(gaps + text.h + _layout.top + _layout.bottom)});
}

int CastMemberTooltip::LineX(const std::u16string& line, int boxWidth) const {
    switch (_layout.alignment) {
        case Kv::Justification::Center:
            return Kv::WrappingSubtract(boxWidth, Kv::TextLayout::Measure(*_font, line, _layout.spacing).w) / 2;
        case Kv::Justification::Right: return Kv::WrappingSubtract(boxWidth - _font->TextDim(line).w, _layout.right);
        default: return _layout.left;
    }
}

void CastMemberTooltip::MoveWithOffsets(int x, int y) {
    const KvPoint corner = KvPoint(x, y) + _layout.cursorOffset - KvPoint(0, _boxHeight);
    Move(corner.x, corner.y, true);
}

void CastMemberTooltip::ShowAt(int x, int y) {
    MoveWithOffsets(x, y);
    SetPriority(kPriority, false);
    Show();
    FadeIn(GetFadeAlphaMax(), GetFadeInSpeed(), nullptr);
}

std::u16string CastMemberTooltip::GetTextLine(int index) const {
    return index >= 0 && index < std::ssize(_lines) ? _lines[index] : u"";
}

void CastMemberTooltip::SetTextLine(const std::u16string& text, int index) {
    if (index >= 0 && index < std::ssize(_lines)) _lines[index] = text;
}

void CastMemberTooltip::SetTextLinesCount(int count) {
    _lines.resize(std::max(count, 0));
}

void CastMemberTooltip::SetFont(Font* font) {
    _font = font;
    CreateImage();
    SetDimensions(GetW(), _textSize.h + 1);
}

void CastMemberTooltip::SetColorBackground(const Color& color, bool redraw) {
    _backgroundColor = color;
    if (redraw) CreateImage();
}

void CastMemberTooltip::SetColorBorders(const Color& color, bool redraw) {
    _borderColor = color;
    if (redraw) CreateImage();
}

void CastMemberTooltip::SetColorFont(const Color& color, bool redraw) {
    _fontColor = color;
    if (redraw) CreateImage();
}

void CastMemberTooltip::SetSpacing(int spacing, bool redraw) {
    if (std::exchange(_layout.spacing, spacing) != spacing && redraw) CreateImage();
}

void CastMemberTooltip::SetSpacingVert(int spacing, bool redraw) {
    if (std::exchange(_layout.spacingVert, spacing) != spacing && redraw) CreateImage();
}
