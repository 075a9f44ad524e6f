#pragma once

#include <string>
#include <vector>

#include "foundation/Color.h"
#include "foundation/Weak.h"
#include "graphics/SdlSurface.h"

class Canvas;
class Image;

namespace Kv {

/// The background of a cast: an image that may be moved down, scrolled or zoomed.
class Backdrop {
public:
    Backdrop() = default;
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;
    /// Deletes the images that `Load` made, and no others.
    ~Backdrop();

    Image* GetImage() const { return _image; }
    /// The previous image is neither deleted nor unlocked.
    void SetImage(Image* image);
    /// Deletes the image and takes a sheet of the image registry; none, and false, for a key that it does not hold.
    bool Load(const std::u16string& key);
    /// Deletes the image, whoever made it, and unlocks the sheet that `Load` locked.
    void Delete();
    /// Draws `picture`, which may be null, into the image.
    void Imprint(Image* picture);

    void SetOffset(int offset, const Color& fill);
    /// False when there is nothing to zoom.
    bool Zoom(float zoom, int x, int y);
    /// Until this call, the image is taken to be unchanged and zooming by the same factor reuses the last result.
    void EndFrame() { _zoom.fresh = false; }

    /// Paints `rect`. A `movieFrame` takes the place of the background; `scrollMsPerRow` is 0 for no scrolling.
    void Paint(Canvas& canvas, const Rectangle& rect, Image* movieFrame, int scrollMsPerRow) const;

private:
    struct ZoomedCopy {
        SurfacePtr surface;
        float factor = 1;
        int x = 0;
        int y = 0;
        bool fresh = false;
    };

    void PaintAtOffset(Canvas& canvas, const Rectangle& rect, Image& image) const;
    void PaintZoomed(Canvas& canvas) const;

    Weak<Image> _image;
    std::u16string _lockedKey;
    std::vector<Weak<Image>> _loadedImages;
    int _offset = 0;
    Color _fill{0, 0, 0, 255};
    ZoomedCopy _zoom;
};

}  // namespace Kv
