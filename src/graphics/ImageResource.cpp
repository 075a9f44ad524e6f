/*
 * Holds a sprite sheet as one canvas divided into a grid and hands out its frames in one of three
 * ways: the sheet itself when it is a single frame, shared canvases cut beforehand, or pixels
 * drawn into a separate canvas. InitResource settles the grid and with it the way that applies, so
 * the pixels and their key settings have to be in place before it runs. OwnsCanvas tells images
 * which canvases they must leave to the sheet, including those cut for an earlier grid.
 */
#include "graphics/ImageResource.h"

#include <algorithm>
#include <iterator>

#include "foundation/Format.h"
#include "foundation/Numbers.h"
#include "graphics/Image.h"
#include "graphics/InstalledGraphicsHost.h"
#include "graphics/Loaders.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"

ImageResource::ImageResource(const std::u16string& file, int columns, int rows, SDL_PixelFormat* format,
                             bool hasTransparency, bool useRLE)
    : ImageResource({file, {}}, nullptr, columns, rows, format, hasTransparency, useRLE) {}

ImageResource::ImageResource(const Kv::Named& file, Kv::Attempt* tried, int columns, int rows, SDL_PixelFormat* format,
                             bool hasTransparency, bool useRLE)
    : Canvas(static_cast<SDL_Surface*>(nullptr)),
      _hasTransparency(hasTransparency && format != kPerPixelFormat),
      _useNewSetFrame(Kv::CurrentGraphicsHost().UsesPreCutFrames()),
      _format(format) {
    // Loaded only now that the sheet is made, so that it takes the number and the forced log that the game meant for
    // it, and the line of a file that did not load comes after it.
    Canvas::Init((tried ? Kv::LoadCanvasSurface(file, format, *tried) : Kv::LoadCanvasSurface(file, format)).release());
    SetName(Kv::Format(u"%s-%s-%d-%d", u"ImageResource", file.text, columns, rows));
    _rleSetting = useRLE;
    // Comes before InitResource, because frames cut there take over the sheet's RLE and key
    // settings.
    if (useRLE && IsValid()) SetRLE(true, nullptr);
    InitResource(columns, rows);
}

ImageResource::ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* format, bool allowPreCut)
    : Canvas(Kv::WrappingMultiply(columns, frameW), Kv::WrappingMultiply(rows, frameH), format),
      _hasTransparency(format != kPerPixelFormat),
      _useNewSetFrame(allowPreCut && Kv::CurrentGraphicsHost().UsesPreCutFrames()),
      _format(format) {
    SetName(Kv::Format(u"%s-%d-%d", u"ImageResource-Blank", columns, rows));
    InitResource(columns, rows);
}

ImageResource::ImageResource(ImageResource& other)
    : Kv::Watchable(other),
      Canvas(other.GetW(), other.GetH(), nullptr),
      _hasTransparency(true),
      _useNewSetFrame(Kv::CurrentGraphicsHost().UsesPreCutFrames()) {
    SetName(Kv::Format(u"%s-%d-%d", u"ImageResource-Copied", other._numFrames, other._numRows));
    // The pixels must be in place before InitResource, which may cut the frames from them at once.
    Blit(other, 0, 0);
    InitResource(other._numFrames, other._numRows);
}

ImageResource::~ImageResource() = default;

namespace Kv {

template <>
class Loader<ImageResource> {
public:
    static std::unique_ptr<ImageResource> Load(const Named& file, Attempt* tried, int columns, int rows,
                                               SDL_PixelFormat* format, bool hasTransparency, bool useRLE) {
        return std::unique_ptr<ImageResource>(
            new ImageResource(file, tried, columns, rows, format, hasTransparency, useRLE));
    }
};

std::unique_ptr<ImageResource> LoadSheet(const Named& file, int columns, int rows, SDL_PixelFormat* format,
                                         bool hasTransparency, bool useRLE) {
    return Loader<ImageResource>::Load(file, nullptr, columns, rows, format, hasTransparency, useRLE);
}

std::unique_ptr<ImageResource> LoadSheet(const Named& file, int columns, int rows, SDL_PixelFormat* format,
                                         bool hasTransparency, bool useRLE, Attempt& tried) {
    return Loader<ImageResource>::Load(file, &tried, columns, rows, format, hasTransparency, useRLE);
}

}  // namespace Kv

void ImageResource::InitResource(int columns, int rows) {
    _numFrames = columns;
    _numRows = rows;
    _totalFrames = Kv::WrappingMultiply(columns, rows);

    // Images may still be showing these.
    std::ranges::move(_frames, std::back_inserter(_retiredFrames));
    _frames.clear();

    if (columns < 1 || rows < 1) {
        // Returning here also keeps the divisions below from dividing by zero.
        _valid = false;
        return;
    }

    // Whole pixels only: a width of 100 in three columns gives frames of 33, and the last pixel
    // column belongs to no frame. A width of 2 in three columns gives 0, which makes the sheet
    // invalid.
    _myW = GetW() / columns;
    _myH = GetH() / rows;
    _frameRect = Kv::MakeSdlRect(0, 0, _myW, _myH);
    SetSize(Kv::Format(u"%d, %d", _myW, _myH));
    if (_myW < 1 || _myH < 1) _valid = false;

    // A later InitResource with more cells does not switch pre-cutting on again, so a sheet that
    // began as one frame goes on drawing its frames into the images' canvases.
    if (_totalFrames == 1) _useNewSetFrame = false;
    if (_useNewSetFrame && IsValid()) CutFrames();
}

// Called with more than one frame, so GetNewFrame makes new canvases. For a single frame it could
// return the sheet itself, which must not end up owned by its own list.
void ImageResource::CutFrames() {
    _frames.resize(_totalFrames);
    for (int column = 0; column < _numFrames; ++column) {
        for (int row = 0; row < _numRows; ++row) {
            // Frames are stored row by row: with four columns, column 2 of row 1 is entry 6.
            // GetThisFrame uses the same formula.
            _frames[row * _numFrames + column].reset(
                GetNewFrame(column, row, CopyPlain, false, false, SDL_ALPHA_OPAQUE));
        }
    }
}

bool ImageResource::SetFrame(Canvas* target, int& column, int& row, bool mirrorH, bool mirrorV) {
    if (!IsValid() || !target || target == this || (IsItsOwnFrame() && !mirrorH && !mirrorV)) {
        // A refusal still moves the caller's position to the first frame.
        column = row = 0;
        return false;
    }

    CorrectPosition(column, row);
    if (IsPreCut()) {
        // Leaves the target's pixels alone and ignores the mirroring. The image reads the link in
        // FinalizeCanvas or draws the frame into its own canvas.
        target->SetFrameLink(GetThisFrame(column, row));
    } else {
        DrawFrame(target, column, row, mirrorH, mirrorV);
    }
    return true;
}

bool ImageResource::NextFrame(Canvas* target, int& column, int& row) {
    // Unlike a refusal by SetFrame, this leaves the position as it was.
    if (_totalFrames == 1) return false;

    // In a grid of three columns and two rows, column 2 of row 0 is followed by column 0 of row 1,
    // and the last frame by the first.
    if (++column >= _numFrames) {
        column = 0;
        if (++row >= _numRows) row = 0;
    }
    return SetFrame(target, column, row, false, false);
}

bool ImageResource::PrevFrame(Canvas* target, int& column, int& row) {
    if (_totalFrames == 1) return false;

    // The same path backwards: from column 0 of row 0 to the last column of the last row.
    if (--column < 0) {
        column = _numFrames - 1;
        if (--row < 0) row = _numRows - 1;
    }
    return SetFrame(target, column, row, false, false);
}

// Gives null for an invalid sheet and otherwise a new canvas that the caller must delete, except
// that a single frame comes back as the sheet itself, whatever the copy mode or mirroring. Ask
// OwnsCanvas before deleting the result.
Canvas* ImageResource::GetNewFrame(int column, int row, int copyMode, bool mirrorH, bool mirrorV, int alpha) {
    if (!IsValid()) return nullptr;
    if (IsItsOwnFrame()) return this;

    Canvas* frame = NewBlankFrame();
    if (copyMode == CopyBySelecting) {
        // Only this mode corrects the position; the others use it as given. Both numbers are
        // copies here, so the caller does not see the correction.
        CorrectPosition(column, row);
        DrawFrame(frame, column, row, false, false);
    } else if (copyMode == CopyPlain) {
        CopyFrameInto(frame, column, row);
    } else if (copyMode == CopyTransformed) {
        const SDL_Rect area = FrameArea(column, row);
        frame->SetPerPixelAlpha(alpha);
        CopyFrame(&area, frame, mirrorH, mirrorV);
    }
    return frame;
}

Canvas* ImageResource::NewBlankFrame() {
    // Needs a sheet that has a surface; GetNewFrame checks IsValid before it calls this.
    const SDL_Surface& sheet = *GetSurface();

    Canvas* frame = nullptr;
    if (IsPerPixelFormat()) {
        frame = new Canvas(_myW, _myH, sheet.format);
        frame->SetName(u"miniCanvas");
    } else {
        frame = CreateRGBCompatible(SDL_SWSURFACE, _myW, _myH);
    }

    if (HasRLE() && frame->GetSurface()) {
        // The key bit is copied from the sheet, so a sheet without a key does not make its stored
        // colorkey value transparent in the frame.
        const Uint32 flags = SDL_RLEACCEL | (sheet.flags & SDL_SRCCOLORKEY);
        SDL_VideoWrapper::SDL_SetColorKey(frame->GetSurface(), flags, sheet.format->colorkey);
    }
    return frame;
}

// The canvas stays the sheet's and may be shown by several images, so callers must neither delete
// it nor mirror or fade it in place.
Canvas* ImageResource::GetThisFrame(int& column, int& row) {
    if (!IsPreCut()) return nullptr;

    CorrectPosition(column, row);
    return _frames[row * _numFrames + column].get();
}

void ImageResource::CopyFrameInto(Canvas* target, int& column, int& row) {
    if (IsValid() && target && target != this) DrawFrame(target, column, row, false, false);
}

void ImageResource::DrawFrame(Canvas* target, int column, int row, bool mirrorH, bool mirrorV) {
    SDL_Rect area = FrameArea(column, row);
    // A plain SDL blit cannot mirror, so mirrored frames take the copying route along with the
    // per-pixel format.
    if (IsPerPixelFormat() || mirrorH || mirrorV) {
        CopyFrame(&area, target, mirrorH, mirrorV);
    } else if (target->GetSurface()) {
        // A copy is passed because SDL writes the clipped area back into the destination
        // rectangle, which would spoil _frameRect for later frames.
        SDL_Rect place = _frameRect;
        SDL_VideoWrapper::SDL_UpperBlit(GetSurface(), &area, target->GetSurface(), &place);
    }
}

void ImageResource::CopyIntoGrid(int column, int row, Image* image, int x, int y) {
    if (!image || !image->GetCanvas()) return;
    // Rejected instead of corrected to 0 as in SetFrame, since a write to a wrong cell would
    // overwrite the first frame.
    if (column < 0 || column >= _numFrames || row < 0 || row >= _numRows) return;

    const Kv::Rectangle source(0, 0, image->GetW(), image->GetH());
    // Stops a picture from running over the right or bottom edge of its cell: 30 pixels at x 80 in
    // a cell 100 wide exceed the remaining 20.
    if (source.w > _myW - x || source.h > _myH - y) return;

    // The sheet gets the picture even when it is pre-cut: mirrored and faded frames are copied from there.
    const SDL_Rect cell = FrameArea(column, row);
    Blit(Kv::Rectangle(cell.x + x, cell.y + y, _myW, _myH), *image->GetCanvas(), source);
    // A pre-cut frame is a canvas of its own, so it gets the picture as well, placed relative to
    // the cell: x 5 here is x 205 on the sheet for column 2 of cells 100 wide.
    if (Canvas* frame = GetThisFrame(column, row)) {
        frame->Blit(Kv::Rectangle(x, y, source.w, source.h), *image->GetCanvas(), source);
    }
}

void ImageResource::BlitInto(Image* image, int x, int y) {
    if (!image || !image->GetCanvas()) return;

    const int right = image->GetW() + x;
    const int bottom = image->GetH() + y;
    // A picture that is too big is reported and the drawing still goes ahead. It changes the sheet
    // alone; frames already cut keep their pixels.
    if (right > GetW()) DebugErrorAlways(-1, u"BlitInto Failed Width Too big %d > %d", right, GetW());
    if (bottom > GetH()) DebugErrorAlways(-1, u"BlitInto Failed Height Too big %d > %d", bottom, GetH());
    Blit(*image->GetCanvas(), x, y);
}

void ImageResource::SetAllTransparency(bool on, bool useRLE) {
    // Reaches the frames of the current grid. The sheet's own key is untouched, and without
    // pre-cut frames nothing happens.
    for (const auto& frame : _frames) frame->UseTransparency(on, useRLE);
}

void ImageResource::SetAllTransparency(const Color& key, bool useRLE) {
    for (const auto& frame : _frames) frame->SetColorKey(key, useRLE);
}

void ImageResource::AllowImageDelete(bool allow) {
    DebugTrace(1, u"AllowImageDelete(%d)", allow);
    // Once HandToCache has run, requests are ignored, so an image made with allowDelete cannot
    // take a cached sheet away from other users.
    if (!_ownedByCache) _allowImageDelete = allow;
}

bool ImageResource::AllowImageDelete() {
    DebugTrace(1, u"AllowImageDelete - %d", _allowImageDelete);
    return _allowImageDelete;
}

bool ImageResource::IsPerPixelFormat() const {
    return _format == kPerPixelFormat;
}

bool ImageResource::IsItsOwnFrame() const {
    // A per-pixel sheet is excluded even with one frame, so its images get a canvas apart from the
    // sheet and can be faded without changing it.
    return _totalFrames == 1 && !IsPerPixelFormat();
}

bool ImageResource::OwnsCanvas(const Canvas* canvas) const {
    const auto isCanvas = [canvas](const auto& frame) { return frame.get() == canvas; };
    // Retired frames count as well: an image may go on showing one after a new division, and it
    // must not delete what the sheet still holds.
    return canvas == this || std::ranges::any_of(_frames, isCanvas) || std::ranges::any_of(_retiredFrames, isCanvas);
}

void ImageResource::HandToCache() {
    // Withdraws a permission given earlier; the mark below blocks later ones.
    _allowImageDelete = false;
    _ownedByCache = true;
}

// Each number is judged by itself: in a grid of four columns and two rows, column 7 of row 1
// becomes column 0 of row 1.
void ImageResource::CorrectPosition(int& column, int& row) {
    if (column < 0 || column >= _numFrames) {
        DebugTrace(3, u"ImageResource::SetFrame Column Out of Range %d", column);
        DebugTrace(3, u"ImageResource::SetFrame MaxColumns %d", _numFrames);
        column = 0;
    }
    if (row < 0 || row >= _numRows) {
        DebugTrace(3, u"ImageResource::SetFrame Row Out of Range %d", row);
        DebugTrace(3, u"ImageResource::SetFrame MaxRows %d", _numRows);
        row = 0;
    }
}

SDL_Rect ImageResource::FrameArea(int column, int row) const {
    // Does no range check, so the position should be corrected beforehand. With frames of 32 by
    // 48, column 2 of row 1 starts at x 64, y 48.
    return Kv::MakeSdlRect(Kv::WrappingMultiply(column, _myW), Kv::WrappingMultiply(row, _myH), _myW, _myH);
}
