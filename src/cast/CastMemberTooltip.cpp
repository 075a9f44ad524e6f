/*
 * Renders lines of text into one bordered box image and fades it in at a place derived from the
 * pointer. The two public constructors fill in colours, font, lines and layout, then call `Init`,
 * which draws the box through `CreateImage` and starts the fade. `CreateImage` takes all its input
 * from the fields, so a setter stores its value first and rebuilds afterwards. Building needs at
 * least one line and a font; without them the member keeps whatever image it had.
 */
#include "cast/CastMemberTooltip.h"

#include <algorithm>
#include <utility>

#include "cast/TextLayout.h"
#include "foundation/ConfigFile.h"
#include "foundation/Numbers.h"
#include "foundation/Section.h"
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
    // Replaces the defaults of centred text and a (5, 5) cursor offset, so that the box's corner
    // lands exactly on the given point.
    _layout.alignment = Kv::Justification::Left;
    _layout.cursorOffset = {0, 0};
    Init();
}

CastMemberTooltip::CastMemberTooltip(Cast* cast, const std::u16string& configPath, int x, int y, int priority,
                                     ConfigFile* config)
    : CastMemberTooltip() {
    PlaceOn(cast, x, y, priority);
    if (configPath.empty()) {
        // With a null `config` no lines are loaded, and `Init` then leaves the member without an
        // image.
        LoadFromConfig(config);
    } else {
        ConfigFile file(configPath);
        LoadFromConfig(&file);
    }
    Init();
}

CastMemberTooltip::~CastMemberTooltip() {
    // `_font` is a weak pointer and tests false once the font has been deleted elsewhere, which
    // rules out a second delete.
    if (_font) ConfigFile::SafeFontDelete(_font);
}

void CastMemberTooltip::LoadFromConfig(ConfigFile* config) {
    if (!config) {
        DebugOut(u"LoadFromConfig : NULL parameter.");
        return;
    }
    const Kv::Section background(*config, u"background");
    _backgroundColor = background.Rgb(u"backcolor", kDefaultBackground);
    _borderColor = background.Rgb(u"borderscolor", kDefaultBorder);

    const Kv::Section font(*config, u"font");
    _font = config->GetFont(font.Name());
    _fontColor = font.Rgb(u"fontcolor", kDefaultFontColor);
    font.Read(u"spacing", _layout.spacing);
    font.Read(u"spacingvert", _layout.spacingVert);

    const Kv::Section margins(*config, u"margins");
    margins.Read(u"left", _layout.left);
    margins.Read(u"right", _layout.right);
    margins.Read(u"top", _layout.top);
    margins.Read(u"bottom", _layout.bottom);

    const Kv::Section appearance(*config, u"appearance");
    appearance.Read(u"fadein", _fading.inTime);
    appearance.Read(u"fadeout", _fading.outTime);
    appearance.Read(u"fadealphamax", _fading.alphaMax);
    appearance.Read(u"alignment", _layout.alignment);
    appearance.Read(u"cursoroffsetx", _layout.cursorOffset.x);
    appearance.Read(u"cursoroffsety", _layout.cursorOffset.y);

    _lines.clear();
    const Kv::Section body(*config, u"bodytext");
    // Each key of the section gives one line, in the order in which the keys are returned; the
    // names of the keys do not matter.
    for (const std::u16string& key : config->GetKeysInSection(body.Name())) {
        _lines.push_back(body.Text(key, u"!!! YOU FORGET TO ADD TOOLTIP TEXT !!!"));
    }
}

void CastMemberTooltip::Init() {
    if (_lines.empty()) return;

    CreateImage();
    // Must stand between the build and the fade: `CreateImage` reapplies the current alpha, and
    // `FadeIn` takes the current alpha as its starting point.
    SetAlpha(0);
    FadeIn(_fading.alphaMax, _fading.inTime, nullptr);
}

void CastMemberTooltip::CreateImage() {
    if (_lines.empty() || !_font) return;

    // Picks by number of characters, not by width in pixels: "iiii" wins over "WWW". This affects
    // `_textSize` only, since the box is sized from the rendered lines.
    const std::u16string& longest = *std::ranges::max_element(_lines, {}, &std::u16string::size);
    _textSize = Kv::TextLayout::Measure(*_font, longest, _layout.spacing);

    std::unique_ptr<ImageResource> box = DrawBox();
    // Read before `box` is moved away, and before `MoveWithOffsets`, which subtracts it.
    _boxHeight = box->GetH();
    ShowOwnSheet(std::move(box), false);
    // Qualified, so that a build moves the member in the same way even if a derived class
    // overrides the method.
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
        // A centred or right-aligned line wider than its space would start left of the box, so its
        // x is held at 0 or more.
        rendered[i]->Blit(box.get(), std::max(LineX(_lines[i], size.w), 0), y);
        y = Kv::WrappingAdd(Kv::WrappingAdd(y, rendered[i]->GetH()), _layout.spacingVert);
    }
    return box;
}

// `text` is the extent of the rendered lines. For two lines with an extent of 100 x 30, a vertical
// spacing of 4 and margins of 5, the box is 110 x 44. `_lines` must not be empty, or `size() - 1`
// wraps around; `CreateImage` checks this. Doubles keep large config values from overflowing an
// int.
Dimension CastMemberTooltip::BoxSize(const Dimension& text) const {
    const double gaps = static_cast<double>(_lines.size() - 1) * _layout.spacingVert;
    return Kv::TextLayout::NonEmpty({Kv::ToInt(static_cast<double>(text.w) + _layout.left + _layout.right),
                                     Kv::ToInt(gaps + text.h + _layout.top + _layout.bottom)});
}

// In a box 110 wide, a line of 60 starts at 25 when centred, and at 45 when right-aligned with a
// margin of 5. Centring ignores the side margins.
int CastMemberTooltip::LineX(const std::u16string& line, int boxWidth) const {
    switch (_layout.alignment) {
        case Kv::Justification::Center:
            return Kv::WrappingSubtract(boxWidth, Kv::TextLayout::Measure(*_font, line, _layout.spacing).w) / 2;
        case Kv::Justification::Right: return Kv::WrappingSubtract(boxWidth - _font->TextDim(line).w, _layout.right);
        default: return _layout.left;
    }
}

void CastMemberTooltip::MoveWithOffsets(int x, int y) {
    // For (100, 200), offsets of (5, 5) and a box 44 high, the top left corner is (105, 161).
    const KvPoint corner = KvPoint(x, y) + _layout.cursorOffset - KvPoint(0, _boxHeight);
    Move(corner.x, corner.y, true);
}

void CastMemberTooltip::ShowAt(int x, int y) {
    MoveWithOffsets(x, y);
    SetPriority(kPriority, false);
    // Before `FadeIn`, which does nothing on a hidden member.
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
    // Added lines are empty, and a negative count is taken as 0.
    _lines.resize(std::max(count, 0));
}

void CastMemberTooltip::SetFont(Font* font) {
    _font = font;
    CreateImage();
    // After the build, which measures `_textSize` with the new font.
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
    // Stores the value in any case but rebuilds only on a change, because each build also moves
    // the member.
    if (std::exchange(_layout.spacing, spacing) != spacing && redraw) CreateImage();
}

void CastMemberTooltip::SetSpacingVert(int spacing, bool redraw) {
    if (std::exchange(_layout.spacingVert, spacing) != spacing && redraw) CreateImage();
}
