#include "cast/CastMemberText.h"

#include <algorithm>
#include <cstdlib>

#include "cast/MemberEffects.h"
#include "cast/listeners/ButtonListener.h"
#include "foundation/Numbers.h"
#include "foundation/StringUtils.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/SdlSurface.h"
#include "graphics/TextSurface.h"

CastMemberText::CastMemberText() = default;

CastMemberText::CastMemberText(Cast* cast, const std::u16string& text, Font* font, const Color& color,
                               const Color& color2, const Color& shadowColor, int boxWidth, int x, int y, int priority)
    : CastMember(cast, x, y, priority) {
    CastMemberText::Init(text, font, color, color2, shadowColor, boxWidth);
}

CastMemberText::~CastMemberText() = default;

void CastMemberText::Init(const std::u16string& text, Font* font, const Color& color, const Color& color2,
                          const Color& shadowColor, int boxWidth) {
    _justification = Kv::Justification::Left;
    _shadowDist = 1;
    _buttonListener = nullptr;
    _extraShadow = _noShadow = false;
    _text = text;
    _boxWidth = std::max(boxWidth, 1);
    _color = color;
    _color2 = color2;
    _shadowColor = shadowColor;
    SetFont(font);

    if (_color != _color2) {
        AllowInput(true);
        AllowClicks(true);
    }
}

void CastMemberText::SetText(const std::u16string& text) {
    Repaint();
    _text = text;
    _textSize = _font ? _font->TextDim(_text) : Dimension();
    _rect.SetDim(_boxWidth + std::abs(_shadowDist), _textSize.h + std::abs(_shadowDist));
    RefreshSurface2();
    RefreshSurface1();
    RefreshSurface1Hi();
    Repaint();
}

void CastMemberText::SetTextNumber(int number, bool grouped) {
    SetText(grouped ? StringUtils::FormatNum(number) : Kv::IntToText(number));
}

void CastMemberText::SetFont(Font* font) {
    _font = font;
    SetText(_text);
}

int CastMemberText::GetTextW() const {
    return _textSize.w;
}

int CastMemberText::GetActualWidth() const {
    return _normalImage ? _normalImage->GetW() : 0;
}

void CastMemberText::SetColor(const Color& color) {
    _color = color;
    RefreshSurface1();
    Repaint();
}

void CastMemberText::SetColor2(const Color& color) {
    _color2 = color;
    RefreshSurface1Hi();
    AllowInput(true);
    AllowClicks(true);
    Repaint();
}

void CastMemberText::SetColorBoth(const Color& color) {
    _color = _color2 = color;
    RefreshSurface1();
    RefreshSurface1Hi();
    Repaint();
}

void CastMemberText::SetShadowColor(const Color& color) {
    _shadowColor = color;
    RefreshSurface2();
    Repaint();
}

void CastMemberText::SetButtonListener(ButtonListener* listener) {
    _buttonListener = listener;
}

std::unique_ptr<TextSurface> CastMemberText::Render(const Color& color) const {
    if (!_font) return nullptr;

    auto image = std::make_unique<TextSurface>(_text, _font, color, kOpaque, 0);
    if (_alpha != kOpaque) image->SetAlpha(_alpha);
    return image;
}

void CastMemberText::RefreshSurface1() {
    _normalImage = Render(_color);
    _highlighted = false;
}

void CastMemberText::RefreshSurface1Hi() {
    _hoverImage = Render(_color2);
    _highlighted = false;
}

void CastMemberText::RefreshSurface2() {
    _shadowImage = Render(_shadowColor);
}

void CastMemberText::OnAlpha(int /*alpha*/) {
    for (TextSurface* image : {_normalImage.get(), _hoverImage.get(), _shadowImage.get()}) {
        if (image) image->SetAlpha(_alpha);
    }
    Repaint();
}

int CastMemberText::JustifyOffset() const {
    switch (_justification) {
        case Kv::Justification::Center: return (GetW() - _textSize.w) / 2;
        case Kv::Justification::Right: return GetW() - _shadowDist - _textSize.w;
        default: return 0;
    }
}

void CastMemberText::CheckDropShadow() {
    if (!ShowDropShadow() || !_shadowImage || _shadowImage->GetDropShadow()) return;
    _shadowImage->CreateDropShadow(_effects->shadow.color, _effects->shadow.alpha);
    _shadowImage->SetAlpha(_alpha);
}

void CastMemberText::Paint(Canvas* canvas, Kv::Rectangle* clip) {
    // A text that is wider than its box must not cast a shadow where nothing would erase it.
    const Kv::Rectangle area = clip ? GetTotalScreenRect() - *clip : GetTotalScreenRect();
    CheckDropShadow();
    PaintDropShadow(*canvas, area);
    PaintText(*canvas, area - _rect);
}

void CastMemberText::PaintDropShadow(Canvas& canvas, const Kv::Rectangle& clip) {
    if (!ShowDropShadow() || !_shadowImage || !_shadowImage->GetDropShadow()) return;

    const Kv::ScopedClip clipped(canvas, &clip);
    canvas.Blit(_shadowImage->GetDropShadow(),
                Kv::ToInt(GetX() + _effects->shadow.dx * double{_scaleX}) + JustifyOffset(),
                Kv::ToInt(GetY() + _effects->shadow.dy * double{_scaleY}));
}

void CastMemberText::PaintText(Canvas& canvas, const Kv::Rectangle& clip) {
    const Kv::ScopedClip clipped(canvas, &clip);
    const int x = GetX() + JustifyOffset();
    const int y = GetY();

    if (_shadowImage && !_noShadow) {
        _shadowImage->Blit(&canvas, x + _shadowDist, y + _shadowDist);
        if (_extraShadow) _shadowImage->Blit(&canvas, x + _shadowDist + 1, y + _shadowDist + 1);
    }
    if (const auto& image = _highlighted ? _hoverImage : _normalImage) image->Blit(&canvas, x, y);
}

bool CastMemberText::Clicked(Receiver* /*receiver*/, int button) {
    if (_buttonListener) _buttonListener->ButtonClicked(GetID(), button);
    return false;
}

void CastMemberText::Highlight(bool on) {
    if (on == _highlighted) return;
    _highlighted = on;
    Repaint();
}

void CastMemberText::OnMouseEnter(int /*x*/, int /*y*/) {
    Highlight(true);
}

void CastMemberText::OnMouseExit(int /*x*/, int /*y*/) {
    Highlight(false);
}

void CastMemberText::OnMouseDown(int /*x*/, int /*y*/, int /*button*/) {
    Highlight(true);
}

void CastMemberText::OnMouseUp(int /*x*/, int /*y*/, int /*button*/) {
    Highlight(false);
}

void CastMemberText::OnMouseOver(int /*x*/, int /*y*/, bool inside) {
    _highlighted = inside;
    Repaint();
}
