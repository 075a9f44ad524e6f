/*
 * Shows one frame of a sheet, or a canvas, and keeps track of whose pixels it is showing. Init
 * takes a canvas from the sheet, either a pre-cut frame shared with other images or one for this
 * image. Frame changes then pass through PrepareCanvasForFrame, the sheet's own selection and
 * ShowSelectedFrame. What is deleted with the image follows from the sharing flags together with
 * the sheet's answer about its own canvases, which is why canvas and flags are changed in a fixed
 * order.
 */
#include "graphics/Image.h"

#include <memory>

#include "foundation/Guard.h"
#include "foundation/Misses.h"
#include "graphics/Canvas.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "graphics/InstalledGraphicsHost.h"
#include "graphics/Loaders.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

void TakeColorKey(Canvas& canvas, const Canvas& model) {
    if (model.HasColorKey()) canvas.SetColorKey(model.GetColorKey(), model.HasRLE());
}

/// A new canvas that draws just as `model` does.
Canvas* Duplicate(const Canvas& model) {
    SDL_Surface* surface = model.GetSurface();
    // The caller gets a canvas object even without pixels, so DetachCanvas need not test for null.
    if (!surface) return new Canvas(nullptr);

    const Uint32 blending = surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA);
    auto* copy = new Canvas(SDL_VideoWrapper::SDL_ConvertSurface(surface, surface->format, blending));
    TakeColorKey(*copy, model);
    if (blending & SDL_SRCALPHA) copy->SetAlpha(surface->format->alpha);
    return copy;
}

/// Gives `image`, which has no sheet yet, a sheet of the whole of `file` that dies with it. A file that does not load
/// makes one line, the image's own.
void ShowWholeFile(Image& image, const Kv::Named& file, SDL_PixelFormat* format) {
    image.SetName(u"Image-1-" + file.text);

    Kv::Attempt tried;
    std::unique_ptr<ImageResource> sheet = Kv::LoadSheet(file, 1, 1, format, true, false, tried);
    if (!sheet->IsValid()) {
        const std::u16string named = tried.path.empty() ? file.text : Kv::FailedFile(file.text, tried, file.origin);
        // The image stays empty, and the unique_ptr deletes the failed sheet on return.
        image.DebugErrorAlways(-1, u"Image Init Failed - %s", named);
        return;
    }
    // This permission makes the release below sound: the image's destructor deletes a sheet that
    // allows it.
    sheet->AllowImageDelete(true);
    image.Image::Init(sheet.release(), 0, 0);
}

}  // namespace

namespace Kv {

std::unique_ptr<Image> LoadImage(const Named& file, SDL_PixelFormat* format) {
    // As the constructor from a file begins: without a sheet.
    auto image = std::make_unique<Image>(static_cast<ImageResource*>(nullptr), 0, 0, false, false);
    ShowWholeFile(*image, file, format);
    return image;
}

}  // namespace Kv

Image::Image(const std::u16string& file, SDL_PixelFormat* format) {
    ShowWholeFile(*this, {file, {}}, format);
}

Image::Image(const std::u16string& name, bool allowDelete)
    : Image(ImageResources::Get(name), 0, 0, allowDelete, false) {}

Image::Image(ImageResource* sheet, int column, int row, bool allowDelete, bool ownCanvas) {
    if (sheet && allowDelete) sheet->AllowImageDelete(true);
    InitOnSheet(sheet, column, row, ownCanvas, u"Image-IR-");
}

Image::Image(Image* other) {
    if (other) InitOnSheet(other->_imageResource, other->_column, other->_row, false, u"Image-Copy-");
}

Image::Image(Canvas* canvas) : _canvas(canvas), _sharedCanvas(true) {
    // With a null sheet, Init keeps the canvas and the sharing flag set above; it resets the frame
    // state and takes the whole canvas as source.
    Image::Init(nullptr, 0, 0);
}

Image::Image(Canvas* canvas, const Kv::Rectangle& rect) : Image(canvas) {
    // Comes after the delegated constructor, whose Init has just set the source to the whole
    // canvas.
    _srcRect = rect;
}

Image::~Image() {
    DebugTrace(1, u"Destructor");
    const Canvas* canvas = _canvas.Get();
    // The canvas goes before the sheet, because OwnsCanvas asks the sheet whether the canvas is
    // one of its frames.
    Kv::Guard([this] { ReleaseCanvas(); },
              [&] { DebugError(-1, u"WARNING: Caught Exception trying to delete Canvas %d", canvas); });

    ImageResource* sheet = _imageResource.Get();
    if (!sheet || _castMemberCopy || !sheet->AllowImageDelete()) return;
    Kv::Guard([sheet] { delete sheet; },
              [&] { DebugError(-1, u"WARNING: Caught Exception trying to delete ImageResource %d", sheet); });
}

void Image::InitOnSheet(ImageResource* sheet, int column, int row, bool ownCanvas, const char16_t* namePrefix) {
    if (!sheet) return;

    SetName(namePrefix + sheet->GetFullName());
    // This is a request at first: Init drops it again for a sheet that is not pre-cut.
    _sharedCanvas = !ownCanvas && Kv::CurrentGraphicsHost().UsesPreCutFrames();
    Image::Init(sheet, column, row);
}

void Image::Init(ImageResource* sheet, int column, int row) {
    DebugTrace(1, u"Init ImageResource = %d, column = %d, row = %d", sheet, column, row);

    if (sheet) {
        // Must run while _imageResource is still the old sheet. Asked about a frame of the old
        // sheet, the new one would disown it, and the image could delete a canvas that is not its
        // own.
        ReleaseCanvas();
        _imageResource = sheet;
        // Once cleared, the flag is not set again by a later Init, so sheets given afterwards
        // supply a canvas through GetNewFrame.
        _sharedCanvas = _sharedCanvas && sheet->IsPreCut();
        _canvas = _sharedCanvas
                      ? sheet->GetThisFrame(column, row)
                      : sheet->GetNewFrame(column, row, ImageResource::CopyBySelecting, false, false, SDL_ALPHA_OPAQUE);
    }
    // Set even when a one-frame sheet returned itself as the canvas; OwnsCanvas still says no
    // there, because the sheet claims it. Without a sheet the canvas counts as borrowed again.
    _forceCanvasDelete = sheet && !_sharedCanvas;

    _column = column;
    _row = row;
    // The cast member mark is cleared too, so MarkAsCastMemberCopy has to follow Init, not precede
    // it.
    _castMemberCopy = _mirrorHorizontal = _mirrorVertical = _useRLE = false;
    _alpha = SDL_ALPHA_OPAQUE;
    _srcRect.Set(0, 0, GetSurfaceW(), GetSurfaceH());
    DebugTrace(2, u"Leaving Init");
}

// A borrowed canvas counts as owned only if it was replaced by a private copy or handed over by
// force. The sheet's claim outranks both: a one-frame sheet is its own canvas, and deleting it
// here would bypass AllowImageDelete.
bool Image::OwnsCanvas() const {
    if (_sharedCanvas && !_ownsFrameCopy && !_forceCanvasDelete) return false;
    return !_imageResource || !_imageResource->OwnsCanvas(_canvas);
}

// Leaves _sharedCanvas alone, since FinalizeCanvas drops a private copy while the image goes on
// sharing frames.
void Image::ReleaseCanvas() {
    if (OwnsCanvas()) delete _canvas.Get();
    _canvas = nullptr;
    _ownsFrameCopy = _detachedCanvas = false;
}

void Image::HandOverTo(Image& heir) {
    if (_canvas && _canvas.Get() == heir._canvas && OwnsCanvas()) {
        // The heir becomes the owner, and the cleared pointer leaves this image's destructor
        // nothing to delete.
        heir._forceCanvasDelete = true;
        _canvas = nullptr;
    }
    if (_castMemberCopy || !_imageResource) return;

    if (_imageResource.Get() == heir._imageResource) {
        // Both show the same sheet, so the mark moves from heir to this image, and the duty to
        // delete the sheet moves the other way.
        heir._castMemberCopy = false;
        _castMemberCopy = true;
    } else if (_imageResource.Get() == heir._canvas && _imageResource->AllowImageDelete()) {
        // The heir views the sheet itself as a mere canvas, so it is to delete it as a canvas, and
        // this image gives up deleting it as a sheet.
        heir._forceCanvasDelete = true;
        _castMemberCopy = true;
    }
}

bool Image::SetFrame(int column, int row) {
    if (!HasFrames()) return false;

    _column = column;
    _row = row;
    // Has to precede the selection, which draws straight into _canvas when the sheet is not
    // pre-cut.
    PrepareCanvasForFrame();
    // The sheet corrects _column and _row through references, so a position outside the grid is
    // stored as 0.
    const bool selected = _imageResource->SetFrame(_canvas, _column, _row, _mirrorHorizontal, _mirrorVertical);

    // A sheet that is its own frame declines to copy it, yet a mirrored duplicate has to be turned back.
    if (selected || (_detachedCanvas && _imageResource->IsValid())) {
        ShowSelectedFrame(_mirrorHorizontal, _mirrorVertical);
    }
    return selected;
}

bool Image::NextFrame() {
    return Step(&ImageResource::NextFrame);
}

bool Image::PrevFrame() {
    return Step(&ImageResource::PrevFrame);
}

bool Image::ResetFrame() {
    return SetFrame(_column, _row);
}

bool Image::Step(FrameStep step) {
    if (!HasFrames()) return false;

    PrepareCanvasForFrame();
    if (!(_imageResource.Get()->*step)(_canvas, _column, _row)) return false;
    ShowSelectedFrame(false, false);
    return true;
}

/// Keeps the sheet from copying a frame over pixels that other images show: its own, or a frame of an earlier division.
void Image::PrepareCanvasForFrame() {
    const ImageResource& sheet = *_imageResource;
    const bool copiesFrames =
        sheet.IsValid() && !sheet.IsPreCut() && (!sheet.IsItsOwnFrame() || _mirrorHorizontal || _mirrorVertical);
    // A one-frame sheet is shown directly as the canvas. SetFrame refuses the sheet as its own
    // target, so mirroring such an image first needs a duplicate to draw into.
    const bool borrowsCanvas = _sharedCanvas || _canvas.Get() == &sheet;
    if (copiesFrames && borrowsCanvas) DetachCanvas();
}

Canvas* Image::GetPrivateCanvas() {
    if (_canvas && !OwnsCanvas()) DetachCanvas();
    return _canvas;
}

void Image::DetachCanvas() {
    // The order matters: the copy is made while the source still exists, ReleaseCanvas needs the
    // old _sharedCanvas to spare a borrowed canvas, and it clears _detachedCanvas, which is
    // therefore set last.
    Canvas* duplicate = Duplicate(*_canvas);
    ReleaseCanvas();
    _canvas = duplicate;
    _sharedCanvas = false;
    _detachedCanvas = true;
}

/// Does what the sheet's selection leaves undone. The mirroring is for a canvas of the image's own.
void Image::ShowSelectedFrame(bool mirrorH, bool mirrorV) {
    ImageResource& sheet = *_imageResource;
    if (_sharedCanvas) {
        FinalizeCanvas();
    } else if (_detachedCanvas) {
        const SDL_Rect area = sheet.FrameArea(_column, _row);
        sheet.CopyFrame(&area, _canvas, mirrorH, mirrorV);
    } else if (sheet.IsPreCut()) {
        // For a pre-cut sheet the selection merely left a link on the canvas, so a canvas of the
        // image's own still needs the pixels. Without pre-cutting, the sheet has drawn them
        // already.
        sheet.DrawFrame(_canvas, _column, _row, mirrorH, mirrorV);
    }
}

void Image::FinalizeCanvas() {
    // The selection left its choice as a link on the canvas shown until now. It is read first
    // because ReleaseCanvas may delete that canvas.
    Canvas* shared = _canvas->GetFrameLink();
    if (_ownsFrameCopy) ReleaseCanvas();

    // In the per-pixel format, alpha 128 calls for a private copy and alpha 255 goes back to the
    // shared frame. In other formats alpha alone makes no copy.
    const bool faded = _imageResource->IsPerPixelFormat() && _alpha != SDL_ALPHA_OPAQUE;
    _ownsFrameCopy = faded || _mirrorHorizontal || _mirrorVertical;
    if (!_ownsFrameCopy) {
        _canvas = shared;
        return;
    }

    _canvas = _imageResource->GetNewFrame(_column, _row, ImageResource::CopyTransformed, _mirrorHorizontal,
                                          _mirrorVertical, _alpha);
    // The copy is cut from the sheet, while UseTransparency sets its key on the shared frames, so
    // the key is carried over from there.
    TakeColorKey(*_canvas, *shared);
}

int Image::GetNumFrames() const {
    return HasFrames() ? _imageResource->GetNumFrames() : 0;
}

int Image::GetNumRows() const {
    return HasFrames() ? _imageResource->GetNumRows() : 0;
}

void Image::SetFrames(int columns, int rows) {
    // Frames cut for the old grid are kept by the sheet, so the canvas shown now stays usable
    // until another frame is selected.
    if (_imageResource) _imageResource->InitResource(columns, rows);
}

void Image::MirrorHorizontal(bool mirror) {
    if (mirror == _mirrorHorizontal) return;
    _mirrorHorizontal = mirror;
    // Draws the frame afresh from the sheet with the new flag, instead of flipping the pixels
    // already on the canvas.
    ResetFrame();
}

void Image::MirrorVertical(bool mirror) {
    if (mirror == _mirrorVertical) return;
    _mirrorVertical = mirror;
    ResetFrame();
}

void Image::SetAlpha(int alpha) {
    _alpha = alpha;
    if (!_canvas || !_canvas->GetSurface()) return;

    // Read before SetAlpha, so that the choice below rests on how the surface blended until now.
    const bool blends = _canvas->GetSurface()->flags & SDL_SRCALPHA;
    _canvas->SetAlpha(alpha);
    if (!blends) return;

    if (_imageResource && _imageResource->IsPerPixelFormat()) {
        FadePerPixelFrame();
    } else {
        _canvas->SetPerPixelAlpha(alpha);
    }
}

void Image::FadePerPixelFrame() {
    // After `SetFrames` the canvas still holds the whole sheet. Copying one frame afresh would leave the others to be
    // faded over and over.
    ImageResource& sheet = *_imageResource;
    if (!_sharedCanvas && _canvas->GetW() == sheet.GetW() && _canvas->GetH() == sheet.GetH() &&
        sheet._totalFrames > 1) {
        const SDL_Rect whole = Kv::MakeSdlRect(0, 0, sheet.GetW(), sheet.GetH());
        // After SetFrames(4, 1), a 400 by 100 sheet may still have a 400 by 100 canvas here; all
        // four frames are restored from the sheet before the fade.
        sheet.CopyFrameInto(&whole, _canvas, 0, 0);
    }
    _canvas->SetPerPixelAlpha(_alpha);
    ResetFrame();
}

void Image::UseTransparency(bool on, bool useRLE) {
    _useRLE = useRLE;
    if (_canvas) _canvas->UseTransparency(on, useRLE);
    // The next frame change switches to another shared canvas, so keying the current one alone
    // would lose the setting there.
    if (_sharedCanvas && _imageResource) _imageResource->SetAllTransparency(on, useRLE);
}

void Image::UseTransparency(const Color& key, bool useRLE) {
    _useRLE = useRLE;
    if (_canvas) _canvas->SetColorKey(key, useRLE);
    if (_sharedCanvas && _imageResource) _imageResource->SetAllTransparency(key, useRLE);
}

SDL_Surface* Image::GetCanvasSurface() const {
    return _canvas ? _canvas->GetSurface() : nullptr;
}

int Image::GetSurfaceW() const {
    return _canvas ? _canvas->GetW() : 0;
}

int Image::GetSurfaceH() const {
    return _canvas ? _canvas->GetH() : 0;
}

int Image::GetFrameW() const {
    const int columns = GetNumFrames();
    // Needs the whole picture as source: 400 pixels in four columns give 100, but an image already
    // showing one 100 pixel frame gives 25.
    return columns > 0 ? GetW() / columns : 0;
}

int Image::GetFrameH() const {
    const int rows = GetNumRows();
    return rows > 0 ? GetH() / rows : 0;
}

Kv::Rectangle& Image::SrcRect() {
    DebugRect(2, u"SrcRect", _srcRect);
    return _srcRect;
}

void Image::SetCanvas(Canvas* canvas) {
    // Only the pointer changes. The source rectangle stays, and the existing flags go on deciding
    // whether the canvas dies with the image.
    _canvas = canvas;
}

void Image::Blit(Canvas* dst, int x, int y) {
    if (_canvas && dst) dst->Blit(_dstRect.SetPoint(x, y), *_canvas, _srcRect);
}

void Image::Blit(SDL_Surface* dst, int x, int y) {
    if (!_canvas || !_canvas->GetSurface() || !dst) return;
    // SDL takes the size from the source rectangle and only the position from the destination.
    SDL_VideoWrapper::SDL_UpperBlit(_canvas->GetSurface(), _srcRect.SdlRect(), dst, _dstRect.SetPoint(x, y).SdlRect());
}

void Image::RawBlit(Canvas* dst, int x, int y) {
    if (_canvas && dst) dst->RawBlit(_dstRect.SetPoint(x, y), *_canvas, _srcRect);
}

void Image::RawBlit(SDL_Surface* dst, int x, int y) {
    if (_canvas && dst) _canvas->RawBlit(_canvas->GetSurface(), dst, x, y);
}

void Image::BlitInto(Image* source, int x, int y) {
    if (_canvas && source && source->_canvas) _canvas->Blit(*source->_canvas, x, y);
}
