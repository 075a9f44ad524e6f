/*
 * Keeps a progress bar as a picture on a canvas of its own and redraws it when it is out of date.
 * Setters store their value, mark the picture as stale and ask for a repaint; the drawing waits
 * until `Paint`. The scaled copy and the drop shadow derive from that picture, so they are renewed
 * or dropped after it is redrawn. The caption is a separate text surface that is blitted into the
 * bar, so it is scaled along with it.
 */
#include "cast/CastMemberProgress.h"

#include <algorithm>
#include <utility>

#include "cast/MemberEffects.h"
#include "cast/SpriteBlits.h"
#include "foundation/Format.h"
#include "foundation/Numbers.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/TextSurface.h"

namespace {

constexpr int kFull = 100;
constexpr size_t kLongestNumberedCaption = 90;
/// From the centre of the bar to the centre of its first caption.
constexpr KvPoint kCaptionShift(-10, -2);

}  // namespace

CastMemberProgress::CastMemberProgress(Cast* cast, Font* font, const Color& frameColor, const Color& barColor,
                                       int width, int height, int x, int y, int priority)
    : CastMember(cast, x, y, priority),
      _bar(std::make_unique<Canvas>(width, height, CastMember::GetSWPixelFormat())),
      _frameColor(frameColor),
      _barColor(barColor) {
    SetName(u"CastMemberProgress");
    _useScaledRect = true;
    _caption.font = font;
    _caption.color = frameColor;
    CastMember::SetDimensions(width, height);
    // Brings the new canvas to the member's starting alpha. `SetAlpha` uses `_bar`, which the
    // initializer list has already made.
    CastMemberProgress::SetAlpha(_alpha);
    CastMember::Show();
}

CastMemberProgress::~CastMemberProgress() = default;

// For changes to the picture itself: a repaint alone would show the old one again.
void CastMemberProgress::Invalidate() {
    _barStale = true;
    Repaint();
}

void CastMemberProgress::SetPercent(int percent) {
    _percent = std::clamp(percent, 0, kFull);
    Invalidate();
}

void CastMemberProgress::SetColor(const Color& frameColor, const Color& barColor) {
    _frameColor = frameColor;
    _barColor = barColor;
    // The caption is rendered again at the next drawing but keeps its own colour, even if that
    // came from the old frame colour.
    _caption.stale = true;
    Invalidate();
}

void CastMemberProgress::SetTextColor(const Color& color) {
    _caption.color = color;
    _caption.stale = true;
    Invalidate();
}

void CastMemberProgress::SetUnderColor(const Color& color) {
    _underColor = color;
    _caption.stale = true;
    Invalidate();
}

void CastMemberProgress::UseTransparency(const Color& key) {
    _bar->UseTransparency(key, false);
    Invalidate();
}

void CastMemberProgress::UseTransparency(bool /*ignored*/) {
    CastMemberProgress::UseTransparency(Color(254, 0, 254, 255));
}

void CastMemberProgress::SetText(const std::u16string& caption) {
    _caption.text = caption;
    ReplaceTextSurface();
    // `ReplaceTextSurface` has just rendered the text; a flag left set would make `DrawCaption`
    // render it a second time.
    _caption.stale = false;
    Invalidate();
}

void CastMemberProgress::SetText(const std::u16string& text, int percent) {
    // For a percent of 120 the caption ends in "100".
    SetText(Kv::Format(u"%s %d", text.substr(0, kLongestNumberedCaption), std::clamp(percent, 0, kFull)));
}

void CastMemberProgress::ReplaceTextSurface() {
    // The old image goes first, so that without a font no outdated caption remains.
    _caption.image.reset();
    if (_caption.font) {
        _caption.image = std::make_unique<TextSurface>(_caption.text, _caption.font, _caption.color, kOpaque, 0);
    }
    // Gives the new image its alpha, and marks the bar as stale through `Invalidate`.
    SetAlpha(_alpha);
}

void CastMemberProgress::RecenterText() {
    if (!_caption.image) return;
    // The exact centre, without `kCaptionShift`: a caption 60 wide on a bar 200 wide goes to 70,
    // where the first drawing would have put it at 60.
    _caption.x = (GetW() - _caption.image->GetW()) / 2;
    Invalidate();
}

void CastMemberProgress::SetTextAlpha(int alpha) {
    // An empty value makes `SetAlpha` fall back to the member's alpha for the caption.
    _caption.alpha = alpha > 0 ? std::optional(LimitAlpha(alpha)) : std::nullopt;
    SetAlpha(_alpha);
}

void CastMemberProgress::SetAlpha(int alpha) {
    // The base class call may destroy the member, so its fields are touched only after the test.
    // From then on `_alpha` is used, the value the base class holds, and not the argument.
    const Kv::Weak<CastMember> self = this;
    CastMember::SetAlpha(alpha);
    if (!self) return;

    if (SDL_Surface* surface = _bar->GetSurface()) {
        SDL_VideoWrapper::SDL_SetAlpha(surface, SDL_SRCALPHA | SDL_RLEACCEL, Kv::ToAlpha(_alpha));
    }
    if (_caption.image) _caption.image->SetAlpha(_caption.alpha.value_or(_alpha));
    Invalidate();
}

// Painting

void CastMemberProgress::Paint(Canvas* canvas, Kv::Rectangle* clip) {
    if (!canvas || !_bar->GetSurface()) return;
    // Comes before the shadow check, because `DrawBar` drops the shadow and a new one has to be
    // made from the finished picture.
    if (_barStale) DrawBar();
    CheckDropShadow();

    const Kv::Rectangle visible = clip ? GetTotalScreenRect() - *clip : GetTotalScreenRect();
    const Kv::Rectangle place = GetScaledRect();
    if (_shadowSurface && ShowDropShadow()) {
        const Kv::ScopedClip clipped(*canvas, &visible);
        // Painted first, so that the bar covers it. The offset grows with the scale: 4 pixels at a
        // scale of 1.5 become 6.
        Kv::BlitWhole(*canvas, _shadowSurface.get(), Kv::ToInt(place.x + _effects->shadow.dx * double{_scaleX}),
                      Kv::ToInt(place.y + _effects->shadow.dy * double{_scaleY}));
    }

    const Kv::Rectangle visibleBar = visible - place;
    const Kv::ScopedClip clipped(*canvas, &visibleBar);
    Kv::BlitWhole(*canvas, ShownSurface(), place.x, place.y);
}

SDL_Surface* CastMemberProgress::ShownSurface() const {
    return _scaledSurface ? _scaledSurface.get() : _bar->GetSurface();
}

void CastMemberProgress::DrawBar() {
    // The frame takes one pixel on each side. The limit keeps a bar narrower than 2 pixels from
    // getting a negative size.
    const int innerW = std::max(GetW() - 2, 0);
    const int innerH = std::max(GetH() - 2, 0);
    _bar->DrawRect({0, 0, GetW(), GetH()}, _frameColor);
    _bar->FillRect({1, 1, innerW, innerH}, _underColor);
    // Painted over the under colour, with the width rounded down: an inner width of 50 at 33
    // percent gives 16 pixels.
    if (_percent > 0) _bar->FillRect({1, 1, innerW * _percent / kFull, innerH}, _barColor);
    if (!_caption.text.empty()) DrawCaption();
    // Cleared after the caption, because rendering a stale caption calls `SetAlpha`, which sets
    // the flag again. Cleared any earlier, it would make the next paint redraw the bar for
    // nothing.
    _barStale = false;

    UpdateScaledSurface();
    RefactorDropShadow();
}

void CastMemberProgress::DrawCaption() {
    if (std::exchange(_caption.stale, false)) ReplaceTextSurface();
    if (!_caption.image) return;

    TextSurface& image = *_caption.image;
    // Set at the first drawing and then kept: if a caption 60 wide starts at 60 on a bar 200 wide,
    // a later one 100 wide starts there too. The height is worked out anew each time.
    if (!_caption.x) _caption.x = (GetW() - image.GetW()) / 2 + kCaptionShift.x;
    image.Blit(_bar.get(), *_caption.x, (GetH() - image.GetH()) / 2 + kCaptionShift.y);
}

void CastMemberProgress::CheckDropShadow() {
    // An existing shadow is reused until `RefactorDropShadow` drops it.
    if (_shadowSurface || !ShownSurface() || !ShowDropShadow()) return;
    _shadowSurface = Kv::ShadowOf(Kv::ShareSurface(ShownSurface()), _effects->shadow, _alpha);
}

// Drops the shadow without making another; the next `Paint` does that through `CheckDropShadow`.
void CastMemberProgress::RefactorDropShadow() {
    _shadowSurface.reset();
}

// Scaling

SDL_Surface* CastMemberProgress::CreateScaledSurface(float rotation, float scaleX, float scaleY, bool smooth) {
    // Scales the picture as it stands, so the bar has to be drawn beforehand.
    // `UpdateScaledSurface` puts the result into `_scaledSurface`, which then owns it.
    return _bar->SuperZoomSurface(rotation, scaleX, scaleY, smooth);
}

void CastMemberProgress::UpdateScaledSurface() {
    if (!_scaledSurface) return;

    _scaledSurface.reset(CreateScaledSurface(_rotation, _scaleX, _scaleY, _useSmoothing));
    // If scaling fails, the member goes back to its unscaled state, and the size set below is that
    // of the plain bar.
    if (!_scaledSurface) SetUnscaled();
    _scaledRect.SetDim(GetScaledWidth(), GetScaledHeight());
    RefactorDropShadow();
}

int CastMemberProgress::GetScaledX() const {
    // A bar 100 wide at x 50, scaled to 150, starts at 50 + (100 - 150) / 2 = 25, which keeps its
    // centre at 100.
    return GetX() + (_bar->GetW() - GetScaledWidth()) / 2;
}

int CastMemberProgress::GetScaledY() const {
    return GetY() + (_bar->GetH() - GetScaledHeight()) / 2;
}

int CastMemberProgress::GetScaledWidth() const {
    return _scaledSurface ? _scaledSurface->w : _bar->GetW();
}

int CastMemberProgress::GetScaledHeight() const {
    return _scaledSurface ? _scaledSurface->h : _bar->GetH();
}
