/*
 * Holds a cast's background image and paints it plain, moved down, scrolled or zoomed. The image
 * is referenced weakly, since others may delete it, and `Load` also locks its sheet until `Delete`
 * or the destructor. `Zoom` prepares a scaled copy that `Paint` then prefers to the image;
 * whatever changes the image marks that copy stale.
 */
#include "cast/Backdrop.h"

#include <cstdint>

#include "foundation/Clock.h"
#include "foundation/Rectangle.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"

namespace Kv {
namespace {

// A scrolling background has this size, whatever the image and the screen.
constexpr short kScrollWidth = 800;
constexpr short kScrollHeight = 600;

// Moves the picture down one row every `msPerRow` milliseconds and wraps it around. At 20 ms the
// period is 12000, so tick 13000 gives phase 1000, shift 50 and rest 550. `msPerRow` must not be
// 0, which `Paint` sees to.
void PaintScrolled(Canvas& canvas, const Canvas& picture, int msPerRow) {
    const int64_t period = int64_t{kScrollHeight} * msPerRow;
    const int64_t phase = Clock::Ticks() % period;
    const auto shift = static_cast<short>(phase / (msPerRow < 0 ? -int64_t{msPerRow} : msPerRow));
    const auto rest = static_cast<short>(kScrollHeight - shift);

    canvas.Blit(Rectangle(0, shift, kScrollWidth, rest), picture, Rectangle(0, 0, kScrollWidth, rest));
    // The bottom `shift` rows of the picture fill the gap that the first blit left at the top.
    canvas.Blit(Rectangle(0, 0, kScrollWidth, shift), picture, Rectangle(0, rest, kScrollWidth, shift));
}

}  // namespace

Backdrop::~Backdrop() {
    for (Image* image : _loadedImages) delete image;
    ImageResources::Unlock(_lockedKey);
}

void Backdrop::SetImage(Image* image) {
    _image = image;
    _zoom.fresh = false;
}

bool Backdrop::Load(const std::u16string& key) {
    Delete();
    ImageResource* sheet = ImageResources::Get(key);
    if (!sheet) return false;

    ImageResources::Lock(key);
    _lockedKey = key;
    SetImage(new Image(key, false));
    // Drops references to images deleted since, so that the list does not grow with each load.
    std::erase_if(_loadedImages, [](Image* image) { return !image; });
    _loadedImages.push_back(_image);
    return true;
}

void Backdrop::Delete() {
    delete _image.Get();
    SetImage(nullptr);
    ImageResources::Unlock(_lockedKey);
    // Otherwise the destructor or the next `Load` would unlock the same sheet a second time.
    _lockedKey.clear();
}

void Backdrop::Imprint(Image* picture) {
    if (!_image || !picture) return;

    _image->BlitInto(picture, 0, 0);
    _zoom.fresh = false;
}

void Backdrop::SetOffset(int offset, const Color& fill) {
    _offset = offset;
    _fill = fill;
}

bool Backdrop::Zoom(float zoom, int x, int y) {
    if (zoom == 1.0f) {
        _zoom = {};
        return true;
    }
    Canvas* picture = _image ? _image->GetCanvas() : nullptr;
    if (!picture) return false;

    // Position is not part of the test, because it just moves the source rectangle: panning at one
    // factor needs no new scaling.
    if (!_zoom.fresh || zoom != _zoom.factor) _zoom.surface.reset(picture->SuperZoomSurface(0, zoom, zoom, true));
    _zoom.factor = zoom;
    _zoom.x = x;
    _zoom.y = y;
    _zoom.fresh = true;
    return true;
}

void Backdrop::Paint(Canvas& canvas, const Rectangle& rect, Image* movieFrame, int scrollMsPerRow) const {
    const ScopedClip clip(canvas, &rect);
    // The order sets the precedence: a movie frame, then the zoomed copy, then scrolling, which
    // ignores the offset.
    if (movieFrame) {
        PaintAtOffset(canvas, rect, *movieFrame);
    } else if (_zoom.surface) {
        PaintZoomed(canvas);
    } else if (!_image || !_image->GetCanvas()) {
        return;
    } else if (scrollMsPerRow != 0) {
        PaintScrolled(canvas, *_image->GetCanvas(), scrollMsPerRow);
    } else {
        PaintAtOffset(canvas, rect, *_image);
    }
}

void Backdrop::PaintAtOffset(Canvas& canvas, const Rectangle& rect, Image& image) const {
    // An image moved down leaves a strip above it that would otherwise keep its old pixels.
    if (_offset > 0) canvas.FillRect(rect, _fill);
    image.Blit(&canvas, 0, _offset);
}

void Backdrop::PaintZoomed(Canvas& canvas) const {
    SDL_Surface* zoomed = _zoom.surface.get();
    canvas.Blit(Rectangle(0, 0, canvas.GetW(), canvas.GetH()), zoomed,
                Rectangle(_zoom.x, _zoom.y, zoomed->w, zoomed->h));
}

}  // namespace Kv
