/*
 * Draws the dialog onto a canvas of its own and then copies that canvas, or a scaled and rotated
 * version of it, to the target. `RepaintAll` marks the background as outdated; the next `Paint`
 * redraws it, paints the items over it, renews the scaled surface if anything changed, and puts
 * the shadow under the result. The scaled surface and the drop shadow are caches derived from the
 * canvas, so they have to be dropped or rebuilt whenever their source or the alpha changes. The
 * hit test reads the same surface that is shown.
 */
#include "app/Application.h"
#include "cast/Cast.h"
#include "cast/MemberEffects.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "foundation/Numbers.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/SdlSurface.h"

namespace {

constexpr Color kDefaultKey(254, 0, 254);

/// Covers the canvas's clip rectangle with copies of `image`, on a grid that starts at the canvas's corner.
void Tile(Image& image, Canvas& canvas) {
    const int w = image.GetW();
    const int h = image.GetH();
    // An empty image would cause a division by zero below.
    if (w <= 0 || h <= 0) return;

    const Kv::Rectangle clip = canvas.GetClipRect();
    // Rounds down to the grid: with a clip x of 70 and a width of 32, the first column starts at
    // 64. The pattern therefore stays in place whichever part is redrawn.
    for (int x = clip.x / w * w; x < clip.x + clip.w; x += w) {
        for (int y = clip.y / h * h; y < clip.y + clip.h; y += h) image.Blit(&canvas, x, y);
    }
}

/// Unlike `Canvas::DrawRect`, keeps inside the clip rectangle.
void DrawOutline(Canvas& canvas, const Kv::Rectangle& box, const Color& color) {
    if (box.IsEmpty()) return;

    const Kv::Rectangle edges[] = {{box.x, box.y, box.w, 1},
                                   {box.x, box.y + box.h - 1, box.w, 1},
                                   {box.x, box.y, 1, box.h},
                                   {box.x + box.w - 1, box.y, 1, box.h}};
    // A copy of each edge, because `Intersect` trims it in place before it is drawn.
    for (Kv::Rectangle edge : edges) {
        if (!edge.Intersect(canvas.GetClipRect()).IsEmpty()) canvas.DrawRect(edge, color);
    }
}

/// Blits no more of `surface` than fits in `area`.
void BlitInto(Canvas& target, const Kv::Rectangle& area, SDL_Surface* surface) {
    target.Blit(area, surface, Kv::Rectangle(0, 0, area.w, area.h));
}

}  // namespace

// The canvas and its background

Canvas* CastMemberDialog::CreateCanvas(int w, int h) {
    // The old canvas and its scaled surface are dropped first. The new canvas is returned without
    // being stored, so the caller has to take ownership of it.
    Repaint();
    _canvas.reset();
    _scaledSurface.reset();

    // One zero is enough to replace both sizes: 300 x 0 with a 640 x 480 background image gives
    // 640 x 480.
    if (w == 0 || h == 0) {
        w = _backImage ? _backImage->GetW() : _rect.w;
        h = _backImage ? _backImage->GetH() : _rect.h;
    }
    auto* canvas = new Canvas(w, h, s_bAlphaDialogBackgrounds_ ? Canvas::kPerPixelFormat : GetSWPixelFormat());
    canvas->SetName(u"CastMemberDialog Canvas");

    _rotation = 0;
    // Running rotations and scalings are stopped, since the new canvas starts upright and at full
    // size.
    _effects->rotateTo.running = _effects->scaleTo.running = false;
    SetUnscaled();
    _scaledRect.SetDim(canvas->GetW(), canvas->GetH());
    return canvas;
}

// Keeps a canvas that already has the right size, and with it the current scale and rotation, but
// always draws its contents anew.
void CastMemberDialog::PrepareCanvas(int w, int h) {
    if (!_canvas || _canvas->GetW() != w || _canvas->GetH() != h) _canvas.reset(CreateCanvas(w, h));
    InitCanvas();
}

void CastMemberDialog::InitCanvas() {
    if (!_canvas) return;

    UpdateBackground();
    if (_transparentBackground) KeyCanvas();
    if (_transparentColor) _canvas->Clear(*_transparentColor);
    SetMembersDirty();
    // Also marks the background as outdated, so the next `Paint` draws it again after the clearing
    // above.
    RepaintAll(nullptr);
}

void CastMemberDialog::KeyCanvas() {
    _canvas->UseTransparency(_transparentColor.value_or(kDefaultKey), false);
}

void CastMemberDialog::UpdateBackground() {
    if (!_canvas) return;

    if (_backImage) Tile(*_backImage, *_canvas);
    if (_overlayImage) _overlayImage->Blit(_canvas.get(), _overlayPosition.x, _overlayPosition.y);
    FlushCanvas();

    // Draws one outline per pixel of border and a last one in the inner colour. A width of 3 uses
    // the border colour at insets 0 to 2 and the inner colour at 3; a width of 0 leaves just the
    // inner outline at the edge.
    for (int inset = 0; inset <= _borderWidth; ++inset) {
        const Kv::Rectangle outline(inset, inset, _canvas->GetW() - 2 * inset, _canvas->GetH() - 2 * inset);
        DrawOutline(*_canvas, outline, inset < _borderWidth ? _borderColor : _innerBorderColor);
    }
}

void CastMemberDialog::FlushCanvas() {
    _canvas->AddDirtyRect(0, 0, static_cast<short>(_canvas->GetW()), static_cast<short>(_canvas->GetH()), false);
    _canvas->UpdateRects();
}

void CastMemberDialog::AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y) {
    if (!image || !canvas) return;

    // Follows the same flag by which `CreateCanvas` picks the canvas's pixel format.
    if (s_bAlphaDialogBackgrounds_) {
        image->RawBlit(canvas, x, y);
    } else {
        image->Blit(canvas, x, y);
    }
}

// Painting

void CastMemberDialog::SetMembersDirty() {
    for (DialogItem* item : *_items) item->SetDirty();
}

// `rect` is relative to the dialog and is moved to the cast's coordinates: (10, 20) in a dialog at
// (100, 50) becomes (110, 70). That holds only at full size, so a scaled dialog is repainted
// whole, as it is for a null `rect`.
void CastMemberDialog::RepaintAll(Kv::Rectangle* rect) {
    _backgroundDirty = true;
    if (!rect || !ScaleIsFullSize()) {
        Repaint();
    } else if (_cast) {
        _cast->AddDirtyRect(*rect + KvPoint(GetX(), GetY()), false);
    }
}

void CastMemberDialog::UpdateAll() {
    // Cleared first, so that a request made during the redraw survives until the next `Paint`.
    _backgroundDirty = false;
    UpdateBackground();
    // The background has just covered the items, so each of them must be drawn again.
    SetMembersDirty();
}

void CastMemberDialog::Paint(Canvas* target, Kv::Rectangle* clip) {
    // Remembered because `UpdateAll` clears the flag, and the scaled surface below still depends
    // on it.
    const bool newBackground = _backgroundDirty;
    if (newBackground) UpdateAll();
    if (!_shown || !_canvas) return;

    const bool newItems = PaintItems();
    // Scaling is costly, so it is repeated only after a change to the canvas. The shadow is
    // dropped along with the old surface it was made from.
    if ((newBackground || newItems) && ShowsScaledSurface()) {
        _scaledSurface.reset(CreateScaledSurface(_rotation, _scaleX, _scaleY, _useSmoothing));
        RefactorDropShadow();
    }

    // The clip applies to the target only; the dialog's own canvas has been brought up to date in
    // full by now.
    const Kv::ScopedClip scope(*target, clip);
    PaintShadow(*target);
    BlitInto(*target, GetScaledRect(), ShowsScaledSurface() ? _scaledSurface.get() : _canvas->GetSurface());
}

// True when any item was drawn.
bool CastMemberDialog::PaintItems() {
    const bool active = HasKeyboard();
    bool painted = false;
    for (DialogItem* item : *_items) {
        // Items that had nothing to draw return false and add no dirty area.
        if (!item->Paint(_canvas.get(), 0, 0, active)) continue;

        const Kv::Rectangle& area = item->GetPaintRect();
        _canvas->AddDirtyRect(area.x, area.y, area.w, area.h, false);
        painted = true;
    }
    _canvas->UpdateRects();
    return painted;
}

void CastMemberDialog::PaintShadow(Canvas& target) {
    CheckDropShadow();
    SDL_Surface* shadow = ShowDropShadow() ? _canvas->GetDropShadow() : nullptr;
    if (!shadow) return;

    // A copy, because `GetScaledRect` returns a reference and `Offset` would move the dialog's own
    // rectangle.
    Kv::Rectangle area = GetScaledRect();
    // The distance shrinks and grows with the dialog: a `dx` of 8 at a scale of 0.5 moves the
    // shadow by 4 pixels.
    area.Offset(Kv::ToInt(_scaleX * static_cast<float>(_effects->shadow.dx)),
                Kv::ToInt(_scaleY * static_cast<float>(_effects->shadow.dy)));
    BlitInto(target, area, shadow);
}

// Creates the shadow when it is first needed and keeps it until `RefactorDropShadow` deletes it.
void CastMemberDialog::CheckDropShadow() {
    if (!_canvas || _canvas->GetDropShadow() || !ShowDropShadow() || !Application::DialogDropShadowsAllowed()) return;

    Color color = _effects->shadow.color;
    _canvas->SetDropShadowSourceSurface(_scaledSurface.get());
    // The shadow fades with the dialog: an alpha of 100 becomes 50 when the dialog is at half of
    // `kOpaque`.
    _canvas->CreateDropShadow(color, _effects->shadow.alpha * GetAlpha() / kOpaque);
}

// Only discards the shadow; the next `PaintShadow` builds a new one. The source is set again
// because the previous scaled surface may have been freed.
void CastMemberDialog::RefactorDropShadow() {
    if (!_canvas) return;

    _canvas->DeleteDropShadow();
    _canvas->SetDropShadowSourceSurface(_scaledSurface.get());
}

void CastMemberDialog::SetAlpha(int alpha) {
    const Kv::Weak<CastMemberDialog> self = this;
    CastMember::SetAlpha(alpha);
    if (!self || !_canvas) return;

    // The shadow's alpha includes the dialog's, so the old shadow no longer fits.
    RefactorDropShadow();
    _canvas->SetAlpha(GetAlpha());
    if (_scaledSurface) SDL_SetAlpha(_scaledSurface.get(), SDL_SRCALPHA, Kv::ToAlpha(GetAlpha()));
    Repaint();
}

// Scaling and the hit test

SDL_Surface* CastMemberDialog::CreateScaledSurface(float rotation, float scaleX, float scaleY, bool smooth) {
    // The caller owns the returned surface, which `Paint` puts into `_scaledSurface`.
    return _canvas ? _canvas->SuperZoomSurface(rotation, scaleX, scaleY, smooth) : nullptr;
}

int CastMemberDialog::GetScaledWidth() const {
    if (!_canvas) return _rect.w;
    return _scaledSurface ? _scaledSurface->w : _canvas->GetW();
}

int CastMemberDialog::GetScaledHeight() const {
    if (!_canvas) return _rect.h;
    return _scaledSurface ? _scaledSurface->h : _canvas->GetH();
}

int CastMemberDialog::GetScaledX() const {
    // Scaling keeps the centre in place. A canvas 400 wide shown at 200 starts 100 further right;
    // shown at 500, it starts 50 further left.
    return _rect.x + (_canvas ? (_canvas->GetW() - GetScaledWidth()) / 2 : 0);
}

int CastMemberDialog::GetScaledY() const {
    return _rect.y + (_canvas ? (_canvas->GetH() - GetScaledHeight()) / 2 : 0);
}

Kv::Rectangle& CastMemberDialog::GetScaledRect() {
    return _canvas ? CastMember::GetScaledRect() : GetRect();
}

bool CastMemberDialog::OnPixel(int x, int y) {
    SDL_Surface* surface = nullptr;
    if (_canvas) surface = _scaledSurface ? _scaledSurface.get() : _canvas->GetSurface();
    const Kv::Rectangle area = GetScaledRect();
    // This test also keeps the coordinates passed to `GetPixel` inside the area.
    if (!surface || !area.Contains(x, y)) return false;
    if (!_perPixelAccuracy) return true;

    const Color pixel = Canvas::GetPixel(surface, x - area.x, y - area.y);
    // With an alpha channel, only fully transparent pixels let the point through. Otherwise the
    // colour key decides, and without a key every pixel counts as a hit.
    if (surface->format->Amask) return pixel.a != 0;
    return !_canvas->HasColorKey() || !pixel.Equals(_canvas->GetColorKey());
}
