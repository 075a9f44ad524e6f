// How the areas that the movie redraws reach the sprite.

#include <algorithm>

#include "cast/Cast.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "media/CastMemberFlash.h"
#include "media/MovieWindow.h"

bool CastMemberFlash::RectInsideRect(const Kv::Rectangle& inner, const Kv::Rectangle& outer) {
    // Edges may coincide, so a rectangle lies inside itself and a repeated update is not listed
    // twice.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void CastMemberFlash::AddUpdateRect(const Kv::Rectangle& rect) {
    const Kv::Rectangle area = rect - Kv::Rectangle(0, 0, GetW(), GetH());
    if (_updatesFrozen || rect.IsEmpty() || area.IsEmpty()) return;

    // The walk ends at the first listed rectangle that contains the new one or lies inside it.
    // Others that the new one covers, or that overlap it partly, stay listed, and their shared
    // pixels are merely copied more than once.
    for (Kv::Rectangle& listed : _updateRects) {
        if (RectInsideRect(area, listed)) return;
        if (RectInsideRect(listed, area)) {
            listed = area;
            return;
        }
    }
    _updateRects.push_back(area);
}

void CastMemberFlash::SetImageUpdateFrequency(int frames, bool captureNext) {
    _updateFrequency = frames;
    // A countdown of 0 makes the next Animate update the picture. Otherwise the remaining wait is
    // kept within 0 and the new frequency: 5 left with a frequency of 3 becomes 3.
    _updateCountdown = captureNext ? 0 : std::max(std::min(_updateCountdown, frames), 0);
}

void CastMemberFlash::Animate(uint32_t now) {
    // The calls below may end in the deletion of this member, so no field is touched after them
    // until the weak pointer has been checked.
    const Kv::Weak<CastMember> self = this;
    CastMemberImage::Animate(now);
    if (!self) return;

    // With a frequency of 3 the countdown goes 3, 2, 1 and the third call updates. A frequency of
    // 0 or 1 updates on every call.
    if (_updateCountdown > 1) {
        --_updateCountdown;
    } else {
        if (!_updatesFrozen) {
            // Must come before UpdateFrame, which empties the list that this reads.
            DirtyUpdateRects();
            UpdateFrame();
            if (!self) return;
        }
        _updateCountdown = _updateFrequency;
    }

    const int frame = FlashCurrentFrame();
    if (self) _currentFrame = frame;
}

void CastMemberFlash::FlashUpdate() {
    // While updates are frozen AddUpdateRect drops what it is given, so the whole member is listed
    // here to get a complete picture.
    if (_updatesFrozen) _updateRects.assign(1, Kv::Rectangle(0, 0, GetW(), GetH()));

    const Kv::Weak<CastMember> self = this;
    UpdateFrame();
    if (self) Repaint();
}

void CastMemberFlash::DirtyUpdateRects() {
    if (!_cast || _updateRects.empty()) return;

    // Each of these draws a pixel of the movie somewhere else than at its own place.
    if (ShowDropShadow() || _skew > 0 || _bold) return Repaint();

    const Kv::Rectangle shown = GetTotalScreenRect();
    for (const Kv::Rectangle& rect : _updateRects) {
        // The listed rectangles are relative to the member. They are moved to its place on the
        // screen and cut to the part that is shown.
        const Kv::Rectangle area = (rect + KvPoint(GetX(), GetY())) - shown;
        if (!area.IsEmpty()) _cast->AddDirtyRect(area, false);
    }
}

void CastMemberFlash::UpdateFrame() {
    const Kv::Movie movie = LoadedMovie();
    if (_updateRects.empty() || !movie.Exists()) return;

    const Kv::Weak<CastMember> self = this;
    if (_canvasHasAlpha && !_perPixelAlpha) {
        CopyUpdatedRectFromFlashPlayer();
    } else {
        movie.Send(KV_WM_PAINT);
    }
    // Cleared after the pixels have been delivered, because CopyUpdatedRects reads the list to
    // know what to copy.
    if (self) _updateRects.clear();
}

void CastMemberFlash::CopyUpdatedRectFromFlashPlayer() {
    const Kv::Weak<CastMember> self = this;
    const Kv::MovieBitmap bitmap = _window->GetMovie().FetchBitmap();
    if (self) CopyUpdatedRects(bitmap.Picture());
}

void CastMemberFlash::CopyUpdatedRectsFromUpsideDownDIB(const void* bits) {
    CopyUpdatedRects(_window->Frame(bits));
}

void CastMemberFlash::CopyUpdatedRects(const Kv::BottomUpPicture& picture) {
    // Without an image, bits or listed areas the canvas stays null, and PixelsChanged is not
    // reached.
    Canvas* canvas = _image && picture.bits && !_updateRects.empty() ? _image->GetPrivateCanvas() : nullptr;
    if (!canvas) return;

    for (const Kv::Rectangle& rect : _updateRects) {
        picture.CopyTo(canvas->GetSurface(), 0, 0, {rect.x, rect.y, rect.w, rect.h});
    }
    PixelsChanged();
}
