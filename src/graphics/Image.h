#pragma once

#include <SDL.h>

#include <string>

#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Rectangle.h"
#include "foundation/Weak.h"

class Canvas;
class Color;
class ImageResource;

/// A view of one frame of a sprite sheet, or of (part of) a canvas.
///
/// An image of a pre-cut sheet shares the sheet's frame canvases, so its canvas changes with the frame: ask
/// `GetCanvas` each time you draw. An image without a canvas is empty: its frame operations answer false and it draws
/// nothing. That is also what becomes of an image whose borrowed canvas is deleted.
///
/// An image deletes the canvases that it made. It deletes its sheet when the sheet allows it
/// (`ImageResource::AllowImageDelete`) and the image is not a cast member's copy.
class KORVANE_API Image : public Debug, public virtual Kv::Watchable {
public:
    /// The whole of `file`, on a sheet that dies with the image.
    Image(const std::u16string& file, SDL_PixelFormat* format);
    /// The first frame of the image cache's sheet `name`. The sheet stays the cache's, whatever `allowDelete` says.
    Image(const std::u16string& name, bool allowDelete);
    /// `allowDelete` lets images delete the sheet (false leaves that as it is). `ownCanvas` keeps the image from
    /// sharing pre-cut frames.
    Image(ImageResource* sheet, int column, int row, bool allowDelete, bool ownCanvas);
    /// The same sheet and frame as `other`, without its mirroring, alpha and transparency.
    explicit Image(Image* other);
    /// A view of a canvas, which is not owned unless `ForceCanvasDelete` is called.
    explicit Image(Canvas* canvas);
    Image(Canvas* canvas, const Kv::Rectangle& rect);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() override;

    /// Shows a frame of `sheet`, unmirrored and opaque. A null sheet keeps the canvas; an earlier sheet is not deleted.
    virtual void Init(ImageResource* sheet, int column, int row);

    /// A column or row outside the sheet becomes 0. False without a sheet, and for an unmirrored one-frame sheet that
    /// is not per-pixel.
    bool SetFrame(int column, int row);
    /// An image with a canvas of its own shows the new frame unmirrored until the next `SetFrame`.
    bool NextFrame();
    bool PrevFrame();
    bool ResetFrame();
    bool IsCurrentFrame(int column, int row) const { return column == _column && row == _row; }
    /// The selected column.
    int GetFrame() const { return _column; }
    int GetRow() const { return _row; }
    /// The sheet's columns.
    int GetNumFrames() const;
    int GetNumRows() const;
    /// Divides the sheet anew. The canvas and the source rectangle keep their size.
    void SetFrames(int columns, int rows);

    void MirrorHorizontal(bool mirror);
    void MirrorVertical(bool mirror);
    bool IsMirroredHorizontally() const { return _mirrorHorizontal; }
    bool IsMirroredVertically() const { return _mirrorVertical; }

    /// 0 is invisible, 255 opaque.
    void SetAlpha(int alpha);
    int GetAlpha() const { return _alpha; }

    /// Makes the colour of the top-left pixel transparent, or clears the key. Shared frames are all changed.
    void UseTransparency(bool on, bool useRLE);
    void UseTransparency(const Color& key, bool useRLE);
    bool GetUseRLE() const { return _useRLE; }

    /// The size of the source rectangle.
    int GetW() const { return _srcRect.w; }
    int GetH() const { return _srcRect.h; }
    /// The size of the canvas.
    int GetSurfaceW() const;
    int GetSurfaceH() const;
    /// The source rectangle divided by the sheet's grid: a frame's size after `SetFrames` on a whole picture.
    int GetFrameW() const;
    int GetFrameH() const;
    /// The part of the canvas that is drawn.
    Kv::Rectangle& SrcRect();
    Kv::Rectangle* GetSrcRect() { return &_srcRect; }

    Canvas* GetCanvas() const { return _canvas; }
    /// Null for an image that has no pixels to show.
    SDL_Surface* GetCanvasSurface() const;
    /// The canvas, to draw into without changing what other images show: a borrowed one is first replaced by a copy.
    Canvas* GetPrivateCanvas();
    /// The canvas shown before is not deleted.
    void SetCanvas(Canvas* canvas);
    /// Null for a view of a canvas, and once the sheet has been deleted.
    ImageResource* GetImageResource() const { return _imageResource; }
    /// Hands the image its borrowed canvas, to delete with itself.
    void ForceCanvasDelete() { _forceCanvasDelete = true; }
    /// This image will never delete its sheet.
    void MarkAsCastMemberCopy() { _castMemberCopy = true; }
    /// Before this image is deleted: what would die with it, but `heir` still shows, will die with `heir` instead.
    void HandOverTo(Image& heir);

    void Blit(Canvas* dst, int x, int y);
    /// Straight to SDL: no letterbox offset.
    void Blit(SDL_Surface* dst, int x, int y);
    /// Copies pixels without key or blending.
    void RawBlit(Canvas* dst, int x, int y);
    /// Copies the whole canvas, not only the source rectangle.
    void RawBlit(SDL_Surface* dst, int x, int y);
    /// Draws the whole canvas of `source` into this image's canvas.
    void BlitInto(Image* source, int x, int y);

protected:
    Kv::Weak<Canvas> _canvas;
    Kv::Weak<ImageResource> _imageResource;
    Kv::Rectangle _srcRect;
    Kv::Rectangle _dstRect;
    int _column = 0;
    int _row = 0;
    int _alpha = SDL_ALPHA_OPAQUE;
    bool _useRLE = false;
    bool _castMemberCopy = false;
    bool _mirrorHorizontal = false;
    bool _mirrorVertical = false;
    bool _sharedCanvas = false;   ///< The canvas is a pre-cut frame, or was given to the constructor.
    bool _ownsFrameCopy = false;  ///< A private copy stands in for the shared frame, mirrored or faded.
    bool _forceCanvasDelete = false;

private:
    using FrameStep = bool (ImageResource::*)(Canvas*, int&, int&);

    void InitOnSheet(ImageResource* sheet, int column, int row, bool ownCanvas, const char16_t* namePrefix);
    bool HasFrames() const { return _canvas && _imageResource; }
    bool OwnsCanvas() const;
    void ReleaseCanvas();
    void DetachCanvas();

    bool Step(FrameStep step);
    void PrepareCanvasForFrame();
    void ShowSelectedFrame(bool mirrorH, bool mirrorV);
    void FinalizeCanvas();
    void FadePerPixelFrame();

    /// The canvas began as a copy of the sheet's, whose key and alpha must not act on the frames copied into it.
    bool _detachedCanvas = false;
};
