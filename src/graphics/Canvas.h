#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Debug.h"
#include "foundation/Rectangle.h"
#include "foundation/Weak.h"

namespace Kv {
class DropShadow;
struct PixelCopy;
}  // namespace Kv

/// A drawing surface: one SDL surface, which the canvas owns, and the list of its areas that must reach the screen.
///
/// A canvas without a surface is safe to use: it has no size, draws nothing and answers false or null. A canvas
/// belongs to one thread at a time; loading threads may make canvases while the main thread draws.
class KORVANE_API Canvas : public Debug, public virtual Kv::Watchable {
public:
    /// In place of a pixel format, asks for 32 bits with per-pixel alpha. Never dereference it.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): games pass this very value, all bits set.
    static inline SDL_PixelFormat* const kPerPixelFormat = reinterpret_cast<SDL_PixelFormat*>(intptr_t{-1});

    /// Takes over `surface`, which may be null.
    explicit Canvas(SDL_Surface* surface);
    /// A zero-filled software surface. A null `format` is the default format.
    Canvas(int w, int h, const SDL_PixelFormat* format);
    /// Loads an image. A null `format` is the default format, or the file's own while there is no default. With
    /// `kPerPixelFormat` a 32-bit file keeps its masks, and any other is converted. A failure is logged.
    Canvas(const std::u16string& file, const SDL_PixelFormat* format);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    /// Resets the effects and takes over `surface`, as `SetSurface` does.
    virtual void Init(SDL_Surface* surface);

    // Creation. The caller owns the result.

    /// Never null, but without a surface when SDL fails. Like `CreateRGBCompatible`, it leaves `IsValid` false.
    static Canvas* CreateRGB(Uint32 flags, int w, int h, int bitsPerPixel, Uint32 rmask, Uint32 gmask, Uint32 bmask,
                             Uint32 amask);
    /// In `format`, else the default format, else the screen's, else 32 bits without alpha.
    static Canvas* CreateRGBCompatible(Uint32 flags, int w, int h, const SDL_PixelFormat* format = nullptr);
    /// Decodes exactly the named file; null on failure, which is logged.
    static Canvas* LoadImg(const std::u16string& file);
    static Canvas* LoadImgCompatible(const std::u16string& file, const SDL_PixelFormat* format);
    /// Tries a "renderswf://" movie or the application's URI hook, then the file. A scrambled twin of the file (its
    /// name with "e" appended) is read in its place. Null on failure.
    static SDL_Surface* LoadImgToSurface(const std::u16string& file);
    /// Converts by blitting onto zero fill, so what was transparent comes out black. A failure is logged.
    static SDL_Surface* LoadImgCompatibleToSurface(const std::u16string& file, const SDL_PixelFormat* format);

    // Pixel formats.

    /// Canvases are made from a copy of `format`, which may therefore be freed later. Null is allowed.
    static void SetDefaultPixelFormat(SDL_PixelFormat* format);
    /// The pointer last set, which is only as good as the surface that it came from.
    static SDL_PixelFormat* GetDefaultPixelFormat();
    /// A copy of the first default format of the run, that of the first video mode; all zero before that.
    static SDL_PixelFormat* Get32PixelFormat();

    // The surface.

    virtual SDL_Surface* GetSurface() const { return _surface; }
    /// Takes over `surface` and empties the dirty list. The previous surface is not freed.
    virtual void SetSurface(SDL_Surface* surface);
    virtual int GetW() const { return _surface ? _surface->w : 0; }
    virtual int GetH() const { return _surface ? _surface->h : 0; }
    /// Whether `Init` was given a surface.
    bool IsValid() const { return _valid; }

    /// The shared frame that a pre-cut sprite sheet last selected for this canvas, while that frame lives.
    Canvas* GetFrameLink() const { return _frameLink; }
    void SetFrameLink(Canvas* frame) { _frameLink = frame; }

    /// True only when the surface needed a lock and got it. Call `Unlock` whatever the answer.
    virtual bool Lock();
    virtual void Unlock();
    static bool Lock(SDL_Surface* surface);
    static void Unlock(SDL_Surface* surface);
    /// The recursive screen mutex: held across a mode switch, and while the format for a new canvas is read.
    static void LockAll();
    static void UnlockAll();

    // Single pixels. Each call locks the surface. Outside it, a read gives opaque black and a write does nothing.

    virtual Color GetPixel(int x, int y);
    virtual void SetPixel(int x, int y, const Color& color);
    static Color GetPixel(SDL_Surface* surface, int x, int y);
    static void SetPixel(SDL_Surface* surface, int x, int y, const Color& color);
    /// Changes `color` to the nearest that this canvas can hold, keeping its alpha, and returns it.
    virtual Color MatchColor(Color& color);

    // Dirty rectangles.

    /// Clips `rect` to the canvas. True when the list has taken it over; false when it was refused, or merged into
    /// the last entry, and is still the caller's. One that is off the screen is refused unless `force` is set.
    virtual bool AddDirtyRect(Kv::Rectangle* rect, bool force);
    virtual void AddDirtyRect(short x, short y, short w, short h, bool force);
    /// Whether adding `rect` would leave the list as it is: nothing of it lies on the canvas, or the last entry holds
    /// all of it that does.
    bool DirtyRectAddsNothing(const Kv::Rectangle& rect) const;
    virtual void ClearDirtyRects();
    /// Takes this very pointer off the list, if it is there, and deletes it if `del` is set.
    virtual void ClearDirtyRect(Kv::Rectangle* rect, bool del);
    virtual int DirtyRectCount() const { return static_cast<int>(_dirtyRects.size()); }
    /// The list itself, which owns its entries. A null entry stands for the whole canvas.
    virtual std::vector<Kv::Rectangle*>& GetDirtyRects() { return _dirtyRects; }
    virtual bool OffscreenDirtyRectsEnabled() const { return _offscreenDirtyRects; }
    virtual void EnableOffscreenDirtyRects(bool enable) { _offscreenDirtyRects = enable; }
    /// Sends every dirty area to the display and empties the list.
    virtual void UpdateRects();
    virtual bool Flip();

    // Drawing. On a letterboxed screen only `FillRect` and the blits that take rectangles add the letterbox offsets.

    virtual void SetClipRect(const Kv::Rectangle& rect);
    /// Null clips to the whole surface.
    virtual void SetClipRect(const Kv::Rectangle* rect);
    virtual Kv::Rectangle GetClipRect() const;
    /// The colour's alpha is not used.
    virtual bool FillRect(const Kv::Rectangle& rect, const Color& color);
    virtual bool Clear(const Color& color);
    /// A one-pixel outline, written without blending and whatever the clip rectangle.
    virtual void DrawRect(const Kv::Rectangle& rect, const Color& color);

    virtual bool Blit(SDL_Surface* src, int x, int y);
    virtual bool Blit(const Canvas& src, int x, int y);
    /// Only the position of `dst` matters.
    virtual bool Blit(const Kv::Rectangle& dst, SDL_Surface* src, const Kv::Rectangle& srcRect);
    virtual bool Blit(const Kv::Rectangle& dst, const Canvas& src, const Kv::Rectangle& srcRect);

    // Copies without blending or colour key.

    /// Clipped to the destination's clip rectangle. False when nothing is left, or the rest leaves the source.
    virtual bool RawBlit(const Kv::Rectangle& dst, const Canvas& src, const Kv::Rectangle& srcRect);
    /// The same for the whole of `src`; this canvas is not involved.
    virtual bool RawBlit(SDL_Surface* src, SDL_Surface* dst, int x, int y);
    /// Copies `frame` of this canvas to the top left of `dst`, then applies the per-pixel alpha level of `dst`.
    virtual void CopyFrame(const SDL_Rect* frame, Canvas* dst, bool mirrorH, bool mirrorV);
    /// Copies `rect` of this canvas to (x, y) of `dst`, whatever its clip rectangle and alpha level.
    void CopyFrameInto(const SDL_Rect* rect, Canvas* dst, int x, int y);

    // Transparency.

    virtual bool HasColorKey() const;
    /// RLE acceleration is requested when `rle` or the canvas's own RLE setting is on.
    virtual bool SetColorKey(const Color& color, bool rle);
    virtual Color GetColorKey() const;
    virtual bool ClearColorKey();
    /// Makes the colour of the top-left pixel transparent, or clears the key.
    void UseTransparency(bool on, bool rle);
    void UseTransparency(const Color& color, bool rle);
    virtual bool HasRLE() const;
    /// Acts on `surface`, or on the canvas's own when that is null. Without a colour key it also turns blending on.
    virtual void SetRLE(bool on, SDL_Surface* surface);

    /// Sets the surface alpha, 0 to 255, and fades the drop shadow with it. A black 32-bit shadow does not fade.
    virtual void SetAlpha(int alpha);
    /// The level, 0 to 255, by which frames copied into this canvas have their alpha scaled.
    void SetPerPixelAlpha(int level) { _perPixelAlpha = level; }
    /// Scales the alpha of every pixel of a 32-bit `canvas` by its per-pixel alpha level.
    static void TransformPerPixelAlpha(Canvas* canvas);

    // The drop shadow, which the canvas owns.

    /// Replaces the shadow, and gives `color` the shadow's `alpha`. Null while the application allows no shadows. The
    /// shape is the source's alpha channel or, without one, whatever differs from its top-left pixel.
    virtual SDL_Surface* CreateDropShadow(Color& color, int alpha);
    /// The form that 16-bit canvases get, null for any other: always black, and of the canvas's own shape.
    virtual SDL_Surface* CreateDropShadow16(const Color& color, int alpha);
    virtual SDL_Surface* GetDropShadow() const;
    virtual int GetDropShadowAlpha() const;
    virtual void DeleteDropShadow();
    /// The surface whose shape the next shadow takes; not owned. Null is the canvas's own.
    virtual void SetDropShadowSourceSurface(SDL_Surface* surface) { _shadowSource = surface; }

    // Scaling and rotation.

    /// For a 16-bit canvas, a 32-bit copy keyed on its top-left pixel, which lasts until the next call; the canvas's
    /// own key is cleared. For any other canvas, its own surface.
    virtual SDL_Surface* Get32Surface();
    /// A new surface for the caller: scaled, then turned `angle` degrees anticlockwise. It is transparent where the
    /// canvas is, and in the corners that the turn adds.
    virtual SDL_Surface* SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth);

    // Diagnostics.

    /// Logs the format of `surface` and its pixels inside `rect`, when the debug-var flag is set.
    void DumpSurface(const SDL_Rect* rect, SDL_Surface* surface);
    /// Does nothing.
    static void DumpSurfaceInfo(SDL_Surface* /*surface*/, const std::u16string& /*label*/) {}

protected:
    virtual void CopyFrameNoMirror(const SDL_Rect* frame, Canvas* dst);

    SDL_Surface* _surface = nullptr;
    std::vector<Kv::Rectangle*> _dirtyRects;
    bool _valid = false;
    /// The RLE setting: while it is on, every colour key is RLE accelerated.
    bool _rleSetting = false;

private:
    void CopyArea(const SDL_Rect* area, Canvas* dst, Kv::PixelCopy copy);
    void LogCopiedPixels(const SDL_Rect* area);
    /// Makes `shadow` the canvas's, and returns its surface.
    SDL_Surface* KeepShadow(Kv::DropShadow shadow);

    std::unique_ptr<Kv::DropShadow> _shadow;  ///< Made with the first shadow after `Init`.
    SDL_Surface* _shadowSource = nullptr;
    std::unique_ptr<Canvas> _copy32;
    Kv::Weak<Canvas> _frameLink;
    int _perPixelAlpha = SDL_ALPHA_OPAQUE;
    int _surfaceAlpha = SDL_ALPHA_OPAQUE;
    Uint32 _colorKey = 0;
    bool _hasColorKey = false;
    bool _offscreenDirtyRects = false;
};
