#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Origin.h"
#include "foundation/Weak.h"
#include "graphics/Canvas.h"

class Color;
class Image;
namespace Kv {
struct Attempt;
struct Named;
}  // namespace Kv

/// A sprite sheet: a canvas divided into a grid of equal frames. Pixels left over at the right and bottom edges belong
/// to no frame.
///
/// Normally selecting a frame copies it into a canvas of the caller's. With "usenewsetframe" in game.cfg, a sheet of
/// several frames is pre-cut instead: it keeps a canvas for each frame, which all its images share.
///
/// A sheet whose file did not load, or that cannot be divided as asked, is not valid and has no frames.
class KORVANE_API ImageResource : public Canvas {
public:
    /// How `GetNewFrame` fills the new canvas. Any other value leaves it blank.
    enum CopyMode : int {
        CopyBySelecting = 0,  ///< As `SetFrame` does: a column or row outside the grid means 0.
        CopyPlain = 1,        ///< As `CopyFrameInto` does.
        CopyTransformed = 2,  ///< With the mirroring and the alpha level.
    };

    /// Loads `file`. `format` is null for the default format, or `kPerPixelFormat` to keep the alpha channel.
    ImageResource(const std::u16string& file, int columns, int rows, SDL_PixelFormat* format, bool hasTransparency,
                  bool useRLE);
    /// A blank sheet.
    ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* format, bool allowPreCut);
    /// A copy of the pixels and the grid, in the default format.
    ImageResource(ImageResource& other);
    ImageResource& operator=(const ImageResource&) = delete;
    ~ImageResource() override;

    /// Divides the sheet anew. Frames cut for an earlier division live on until the sheet dies.
    void InitResource(int columns, int rows);

    /// Copies a frame into `target`; a pre-cut sheet only sets the target's frame link, and ignores the mirroring.
    /// A column or row outside the grid becomes 0. False when nothing was done: the sheet is not valid, or it is its
    /// own only frame (not per-pixel, not mirrored).
    bool SetFrame(Canvas* target, int& column, int& row, bool mirrorH, bool mirrorV);
    /// Step row by row, wrap around and set the frame, unmirrored. False for a sheet of one frame.
    bool NextFrame(Canvas* target, int& column, int& row);
    bool PrevFrame(Canvas* target, int& column, int& row);

    /// A new canvas holding the frame, which the caller owns; null when the sheet is not valid. A one-frame sheet that
    /// is not per-pixel returns itself, which the caller must not delete.
    Canvas* GetNewFrame(int column, int row, int copyMode, bool mirrorH, bool mirrorV, int alpha);
    /// The sheet's own canvas of that frame, or null unless it is pre-cut. A column or row outside the grid becomes 0.
    Canvas* GetThisFrame(int& column, int& row);

    using Canvas::CopyFrameInto;
    /// Copies the frame to (0, 0) of `target`, unmirrored.
    void CopyFrameInto(Canvas* target, int& column, int& row);
    /// Draws `image` at (x, y) inside one cell; does nothing unless it fits there.
    void CopyIntoGrid(int column, int row, Image* image, int x, int y);
    /// Draws the whole canvas of `image` into the sheet. What does not fit is logged and clipped.
    void BlitInto(Image* image, int x, int y);

    /// Keys every pre-cut frame by its own top-left pixel, or clears the keys.
    void SetAllTransparency(bool on, bool useRLE);
    void SetAllTransparency(const Color& key, bool useRLE);

    /// Whether an image of this sheet deletes it when the image dies. Never true for a sheet of the image cache.
    void AllowImageDelete(bool allow);
    bool AllowImageDelete();

    /// The number of columns.
    int GetNumFrames() const { return _numFrames; }
    int GetNumRows() const { return _numRows; }
    /// The size of one frame.
    int GetMyW() const { return _myW; }
    int GetMyH() const { return _myH; }
    bool IsPerPixelFormat() const;
    /// Whether images made from this sheet should take a colour key.
    bool HasTransparency() const { return _hasTransparency; }

protected:
    int _totalFrames = 0;
    int _numFrames = 0;
    int _numRows = 0;
    int _myW = 0;
    int _myH = 0;
    SDL_Rect _frameRect{};  ///< Where a copied frame lands in its target.
    bool _allowImageDelete = false;
    bool _hasTransparency = false;
    bool _useNewSetFrame = false;
    SDL_PixelFormat* _format = nullptr;  ///< As asked for at construction; not owned.

private:
    friend class Image;
    friend class ImageResourceAsset;
    friend class Kv::Loader<ImageResource>;

    /// The file constructor's sheet of `file.text`. A file that does not load is logged with `file.origin`, or, given
    /// `tried`, left to the caller with what was tried, as `Kv::LoadCanvasSurface` does.
    KORVANE_INTERNAL ImageResource(const Kv::Named& file, Kv::Attempt* tried, int columns, int rows,
                                   SDL_PixelFormat* format, bool hasTransparency, bool useRLE);

    bool IsPreCut() const { return !_frames.empty(); }
    bool IsItsOwnFrame() const;
    bool OwnsCanvas(const Canvas* canvas) const;
    void HandToCache();

    void CutFrames();
    void CorrectPosition(int& column, int& row);
    SDL_Rect FrameArea(int column, int row) const;
    Canvas* NewBlankFrame();
    void DrawFrame(Canvas* target, int column, int row, bool mirrorH, bool mirrorV);

    std::vector<std::unique_ptr<Canvas>> _frames;  // Row by row.
    std::vector<std::unique_ptr<Canvas>> _retiredFrames;
    bool _ownedByCache = false;
};
