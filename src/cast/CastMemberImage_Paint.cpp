/*
 * Draws the member and answers whether a point hits it. Both use _scaledSurface when there is one,
 * and otherwise the part of the image's surface that its source rectangle marks. Paint sets the
 * clip, draws the shadow and then the image, which PaintImage sends through a skewed, a plain or a
 * blended blit. The shadow is a cached surface, built at the first painting that needs it and
 * dropped when something it was made from changes. Alpha takes two forms throughout: a value for
 * the whole surface, or values in the pixels where the surface has an alpha channel.
 */
#include <algorithm>

#include "app/AnimationManager.h"
#include "cast/Cast.h"
#include "cast/CastMemberImage.h"
#include "cast/MemberEffects.h"
#include "cast/SpriteBlits.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

using Video = SDL_VideoWrapper;

/// Where skewed rows are cut when the member has no screen to ask.
constexpr int kDefaultScreenWidth = 800;

// Folds a missing image and an image without a surface into one null, so that callers have a
// single test to make.
SDL_Surface* SurfaceOf(const Image* image) {
    return image ? image->GetCanvasSurface() : nullptr;
}

Kv::SurfacePtr ShownPart(Image& image) {
    return Kv::SurfacePart(image.GetCanvasSurface(), *image.GetSrcRect()->SdlRect());
}

/// Does nothing in the usual case that the surface is set up like this already.
void SetSurfaceAlpha(SDL_Surface& surface, int alpha, bool rle) {
    const bool blends = surface.flags & SDL_SRCALPHA;
    const bool hasRle = surface.flags & SDL_RLEACCELOK;
    if (blends && hasRle == rle && surface.format->alpha == alpha) return;
    Video::SDL_SetAlpha(&surface, SDL_SRCALPHA | Kv::RleFlag(rle), Kv::ToAlpha(alpha));
}

/// Only the frames of a per-pixel sheet have the image's alpha in their pixels.
bool HasFadedPixels(const Image& image) {
    const ImageResource* sheet = image.GetImageResource();
    return sheet && sheet->IsPerPixelFormat() && image.GetAlpha() != CastMember::kOpaque;
}

/// SDL ignores the surface alpha of a surface that has an alpha channel.
void FadePixels(SDL_Surface* surface, int alpha) {
    // The canvas owns the surface it is given, so it gets a share of its own; the caller's surface
    // is still there when the canvas is destroyed.
    Canvas canvas(Kv::ShareSurface(surface).release());
    canvas.SetPerPixelAlpha(alpha);
    Canvas::TransformPerPixelAlpha(&canvas);
}

/// A pixel to test for a hit, and the surface whose alpha channel or colour key decides.
struct Sample {
    Color color;
    const SDL_Surface* surface = nullptr;  ///< Null when there is no such pixel.

    // Zero is a miss. With an alpha channel the result is the pixel's alpha; without one it is 1,
    // or 0 for a pixel in the colour key.
    int Strength() const {
        if (!surface) return 0;

        const SDL_PixelFormat& format = *surface->format;
        if (format.Amask) return color.a;
        const bool keyed = surface->flags & SDL_SRCCOLORKEY;
        // Equal colours leave no bits after the exclusive or. Bits outside the colour channels are
        // masked off first: with 24 colour bits, a key of 0xFFFF00FF still matches a pixel mapped
        // to 0x00FF00FF.
        return keyed && ((Kv::MapRgb(format, color) ^ format.colorkey) & Kv::ColorBits(format)) == 0 ? 0 : 1;
    }
};

Sample SampleOf(SDL_Surface* surface, int x, int y) {
    // A point off the surface gives an empty sample, whose strength is 0, so no pixel is read
    // there.
    if (!surface || !Kv::HasPixel(*surface, x, y)) return {};
    return {Canvas::GetPixel(surface, x, y), surface};
}

/// What `image` would show at a point if it showed frame 0 of row 0.
Sample SampleOfFirstFrame(const Image& image, ImageResource& sheet, int x, int y) {
    // Only the upper bounds are tested: the caller has already made sure that x and y are not
    // negative.
    if (x >= sheet.GetMyW() || y >= sheet.GetMyH()) return {};
    // The sheet holds the picture unmirrored, so the point is mirrored instead: in a frame 40
    // wide, x 5 is looked up at 34.
    if (image.IsMirroredHorizontally()) x = sheet.GetMyW() - 1 - x;
    if (image.IsMirroredVertically()) y = sheet.GetMyH() - 1 - y;

    int column = 0;
    int row = 0;
    const Canvas* preCut = sheet.GetThisFrame(column, row);
    // Without a frame cut out beforehand, the sheet itself is read. Frame 0 of row 0 lies at its
    // origin, so the point needs no offset.
    Sample sample = SampleOf((preCut ? preCut : &sheet)->GetSurface(), x, y);
    // The colour stays that of the first frame, but unless that frame has a colour key of its own,
    // the image's surface decides how it is judged.
    if (sample.surface && !(preCut && preCut->HasColorKey())) sample.surface = image.GetCanvasSurface();
    // Applies the image's fading to the pixel: at a fifth of kOpaque, an alpha of 200 becomes 40.
    sample.color.a = static_cast<uint8_t>(sample.color.a * Kv::ToAlpha(image.GetAlpha()) / CastMember::kOpaque);
    return sample;
}

}  // namespace

void CastMemberImage::SetAlpha(int alpha) {
    DebugTrace(3, u"SetAlpha - %d", alpha);
    const Kv::Weak<CastMember> self = this;
    // The base class goes first because the rest works from _alpha, the value it has stored, and
    // not from the argument.
    CastMember::SetAlpha(alpha);

    if (self && _image) {
        _image->SetAlpha(_alpha);
        // The shadow is made with the member's alpha in it, so the cached one is out of date now.
        RefactorDropShadow();
        // A scaled surface may have the old alpha worked into its pixels, which cannot be undone
        // there; setting the same scales again has it made anew.
        if (!ScaleIsFullSize()) SetScale(_scaleX, _scaleY);
    }
    if (!self) return;

    if (_scaledSurface) SetSurfaceAlpha(*_scaledSurface, _alpha, _scaledSurface->flags & SDL_RLEACCELOK);
    Repaint();
}

void CastMemberImage::Rotate(float increment, int interval) {
    DebugTrace(3, u"Rotate");
    CastMember::Rotate(increment, interval);
}

void CastMemberImage::SetBold(bool on) {
    if (on == _bold) return;
    // Bold makes the member a pixel wider, so it is repainted both as it was and as it becomes.
    Repaint();
    CastMember::SetBold(on);
    Repaint();
}

// Gives null when there is nothing to show or the zoom fails. Otherwise the result carries the
// member's alpha, in its pixels or as surface alpha, whichever its format calls for.
SDL_Surface* CastMemberImage::CreateScaledSurface(float rotation, float scaleX, float scaleY, bool smooth) {
    Kv::SurfacePtr part = _image ? ShownPart(*_image) : nullptr;
    if (!part) return nullptr;

    // When the shown part is the image's entire surface, the image's own canvas does the zoom.
    // Otherwise a temporary canvas takes over the part and frees it at the end of the statement.
    const bool whole = part.get() == SurfaceOf(_image.get());
    SDL_Surface* scaled = whole ? _image->GetCanvas()->SuperZoomSurface(rotation, scaleX, scaleY, smooth)
                                : Canvas(part.release()).SuperZoomSurface(rotation, scaleX, scaleY, smooth);
    if (!scaled) return nullptr;

    // A per-pixel sheet that is faded already must be left alone, or the alpha would count twice:
    // at a fifth of kOpaque, 200 would drop to 40 and then to 8.
    if (scaled->format->Amask && _alpha != kOpaque && !HasFadedPixels(*_image)) FadePixels(scaled, _alpha);
    SetSurfaceAlpha(*scaled, _alpha, scaled->flags & SDL_RLEACCELOK);
    return scaled;
}

int CastMemberImage::GetScaledX() const {
    // Half the difference in width goes to each side: an image 100 wide at x 50, scaled to 200,
    // starts at 50 + (100 - 200) / 2 = 0.
    return _scaleOriginCentered && _image ? GetX() + (_image->GetW() - GetScaledWidth()) / 2 : GetX();
}

int CastMemberImage::GetScaledY() const {
    return _scaleOriginCentered && _image ? GetY() + (_image->GetH() - GetScaledHeight()) / 2 : GetY();
}

int CastMemberImage::GetScaledWidth() const {
    // Taken from the surface and not worked out from the scales, because rotation changes its size
    // as well.
    if (_scaledSurface) return _scaledSurface->w;
    return _image ? _image->GetW() : 0;
}

int CastMemberImage::GetScaledHeight() const {
    if (_scaledSurface) return _scaledSurface->h;
    return _image ? _image->GetH() : 0;
}

void CastMemberImage::SetTotalScreenRect() {
    CastMember::SetTotalScreenRect();
    // The position of a scaled shadow is rounded after the offset is added, which can put it a pixel farther out.
    if (_effects->shadow.dx != 0 || _effects->shadow.dy != 0) _totalScreenRect.Union(ShadowArea());
    // Comes after the union, since bold draws the shadow a second time one pixel to the right,
    // just like the image.
    if (_bold) _totalScreenRect.SetDim(_totalScreenRect.w + 1, _totalScreenRect.h);
}

Kv::Rectangle CastMemberImage::ShadowArea() {
    // A copy, moved by the shadow's offset, which grows with the scale: a dx of 4 at a scale of
    // 1.5 is 6 pixels.
    Kv::Rectangle area = GetScaledRect();
    return area.SetPoint(Kv::ToInt(area.x + JustifyOffset() + static_cast<double>(_effects->shadow.dx) * _scaleX),
                         Kv::ToInt(area.y + static_cast<double>(_effects->shadow.dy) * _scaleY));
}

void CastMemberImage::RefactorDropShadow() {
    DebugTrace(3, u"RefactorDropShadow");
    // Only drops the cached surface; CheckDropShadow makes the next one when the shadow is
    // painted.
    _shadowSurface.reset();
}

void CastMemberImage::CheckDropShadow() {
    if (_shadowSurface || !SurfaceOf(_image.get()) || !ShowDropShadow()) return;

    // The shadow takes the shape of what is painted, so it is scaled and rotated along with the
    // image.
    Kv::SurfacePtr shape = _scaledSurface ? Kv::ShareSurface(_scaledSurface.get()) : ShownPart(*_image);
    _shadowSurface = Kv::ShadowOf(std::move(shape), _effects->shadow, _alpha);
}

void CastMemberImage::Paint(Canvas* canvas, Kv::Rectangle* clip) {
    SDL_Surface* source = SurfaceOf(_image.get());
    SDL_Surface* target = canvas ? canvas->GetSurface() : nullptr;
    if (!source || !target) return;

    // A named object, so that the clip holds until the function returns, whichever way it does.
    // The shadow is drawn next, to lie beneath the image.
    const Kv::ScopedClip clipped(*canvas, clip);
    if (ShowDropShadow()) PaintShadow(target);

    if (_scaledSurface) {
        // The scaled surface holds nothing but this member, so it is drawn from its origin and not
        // from the part's place in the sheet.
        const SDL_Rect from = Kv::MakeSdlRect(0, 0, GetScaledWidth(), GetScaledHeight());
        PaintImage(_scaledSurface.get(), from, target, {GetScaledX() + JustifyOffset(), GetScaledY()}, clip);
        return;
    }

    // Other sprites may share the surface, each with an alpha of its own.
    SetSurfaceAlpha(*source, _image->GetAlpha(), _image->GetUseRLE());
    const Kv::Rectangle& part = *_image->GetSrcRect();
    const Kv::Rectangle& place = GetScaledRect();
    // The place in the sheet comes from the image, the size from the member. Negative sizes are
    // raised to 0 because the width and height of an SDL rectangle are unsigned and would wrap
    // round to large ones.
    const SDL_Rect from = Kv::MakeSdlRect(part.x, part.y, std::max<int>(_rect.w, 0), std::max<int>(_rect.h, 0));
    PaintImage(source, from, target, {place.x + JustifyOffset(), place.y}, clip);
}

void CastMemberImage::PrefetchForPaint() const {
    // Merely a hint to the processor: it changes nothing, and a null pointer does not make it
    // fault.
    __builtin_prefetch(_image.get());
}

void CastMemberImage::PaintShadow(SDL_Surface* target) {
    CheckDropShadow();
    const Kv::Rectangle area = ShadowArea();
    if (!_shadowSurface || area.IsEmpty()) return;

    // Bold is a second pass one pixel to the right. The rectangles are made anew in each pass
    // because an SDL blit writes the clipped result back into the target rectangle.
    for (int shift = 0; shift <= int{_bold}; ++shift) {
        SDL_Rect from = Kv::MakeSdlRect(0, 0, area.w, area.h);
        SDL_Rect to = Kv::MakeSdlRect(area.x + shift, area.y, area.w, area.h);
        Video::SDL_BlitSurfaceWrapper(_shadowSurface.get(), &from, target, &to);
    }
}

void CastMemberImage::PaintImage(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const KvPoint& to,
                                 Kv::Rectangle* clip) {
    // A single row has nothing to skew against and is drawn the plain way. The skewed path handles
    // bold itself and leaves the blend mode out of account.
    if (_skew > 0 && from.h > 1) {
        const AnimationManager* manager = _cast ? _cast->GetAnimationManager() : nullptr;
        const Kv::Skew skew{_skew, _skewTowardTop, _bold, manager ? manager->GetW() : kDefaultScreenWidth};
        if (const Kv::SurfacePtr part = Kv::SurfacePart(source, from)) {
            Kv::BlitSkewed(part.get(), target, to.x, to.y, skew);
        }
        return;
    }

    for (int shift = 0; shift <= int{_bold}; ++shift) {
        SDL_Rect sourceRect = from;
        SDL_Rect targetRect = Kv::MakeSdlRect(to.x + shift, to.y, from.w, from.h);
        if (_blend.mode == Blend::kNormal) {
            Video::SDL_BlitSurfaceWrapper(source, &sourceRect, target, &targetRect);
        } else {
            BlendBlit(source, &sourceRect, target, &targetRect, clip);
        }
    }
}

void CastMemberImage::BlendBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect,
                                Kv::Rectangle* clip) {
    if (!source || !sourceRect || !target || !targetRect) return;
    // Edges that merely touch do not overlap: with a clip from 0 to 100, a target at x 100 is
    // outside. Leaving here also keeps the phase of the sparse pattern where it was.
    if (clip && (targetRect->x >= clip->x + clip->w || targetRect->y >= clip->y + clip->h ||
                 targetRect->x + targetRect->w <= clip->x || targetRect->y + targetRect->h <= clip->y)) {
        return;
    }

    const bool sparse = _blend.mode == Blend::kSparse;
    if (Kv::ClipBlit(*source, *sourceRect, *target, *targetRect, clip ? clip->SdlRect() : nullptr)) {
        Kv::AddColors(source, *sourceRect, target, *targetRect, {sparse ? _blend.period : 0, _blend.phase});
    }
    // The pattern moves on with every blend that reaches the clip, whether or not anything was left to draw.
    if (sparse) _blend.phase = _blend.phase < _blend.period ? _blend.phase + 1 : 0;
}

bool CastMemberImage::OnPixel(int x, int y) {
    // On frame 0 the ordinary test reads the same frame, so the detour through the sheet is taken
    // for the others only.
    return HitStrength(x, y, _firstFrameAsHotSpot && GetFrame() != 0) > 0;
}

int CastMemberImage::GetOnPixelAlpha(int x, int y) {
    // Always tests the frame that is showing. The result is an alpha only where a pixel with an
    // alpha channel decided; a plain hit gives 1.
    return HitStrength(x, y, false);
}

int CastMemberImage::HitStrength(int x, int y, bool onFirstFrame) {
    DebugTrace(3, u"OnPixel %d, %d", x, y);
    if (!_image || !_image->GetCanvas()) return 0;
    // A hot rectangle replaces the test of the picture altogether, including its outline and its
    // pixels.
    if (_hotRect) return CastMember::OnPixel(x, y) ? 1 : 0;

    const Kv::Rectangle area =
        _scaledSurface ? Kv::Rectangle(GetScaledX(), GetScaledY(), GetScaledWidth(), GetScaledHeight()) : _rect;
    if (!area.Contains(x, y)) return 0;
    if (!_perPixelAccuracy) return 1;

    // A member may be larger than its picture: a point off the picture is a miss, and no pixel is read there.
    x -= area.x;
    // From here on the point is relative to the member's top left corner.
    y -= area.y;
    ImageResource* sheet = _image->GetImageResource();
    const Kv::Rectangle& part = *_image->GetSrcRect();
    // A scaled surface comes first, so the first frame serves as hot spot only for an unscaled
    // member. In the last case the point is moved to the shown part: with the part at x 64, x 5 is
    // read at 69.
    const Sample sample = _scaledSurface          ? SampleOf(_scaledSurface.get(), x, y)
                          : onFirstFrame && sheet ? SampleOfFirstFrame(*_image, *sheet, x, y)
                                                  : SampleOf(SurfaceOf(_image.get()), part.x + x, part.y + y);
    return sample.Strength();
}
