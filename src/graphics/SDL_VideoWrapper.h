#pragma once

#include <SDL.h>

#include <atomic>

#include "foundation/Api.h"

/// The library's way to SDL's video, timing and event calls. It adds letterboxed full screen, and a mode in which the
/// game runs embedded in a host program: there the screen is a software surface that the host reads, and events come
/// from a queue that the host fills from the main loop's thread.
class KORVANE_API SDL_VideoWrapper {
public:
    /// Sets the video mode; null when SDL fails. `flags` are SDL's, `SDL_FULLSCREEN` included: `fullScreen` only
    /// decides whether the picture may be letterboxed.
    static SDL_Surface* SDL_SetVideoModeWrapper(bool fullScreen, int width, int height, int bitsPerPixel, Uint32 flags);
    static SDL_Surface* SDL_GetVideoSurface();
    static const SDL_VideoInfo* SDL_GetVideoInfo();
    static void SDL_Quit();

    /// Non-zero: from the next mode on, full screen has the game's own size and the display stretches it.
    static void ForceStretch(int force) { _forceStretch = force; }
    /// Whether the screen is letterboxed.
    static bool IsWideScreen() { return _isWideScreenFormat; }
    static int GetOffsetX() { return _wideScreenXOffset; }
    static int GetOffsetY() { return _wideScreenYOffset; }
    /// Paints the letterbox bars, if there are any, whatever the clip rectangle.
    static void RenderBorders(SDL_Surface* surface);

    /// SDL's blit and fill. Drawing straight to the letterboxed screen first moves the caller's `dstRect` by the
    /// letterbox offsets.
    static int SDL_BlitSurfaceWrapper(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
    static int SDL_FillRectWrapper(SDL_Surface* dst, SDL_Rect* dstRect, Uint32 color);

    static void SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects);
    static void SDL_UpdateRect(SDL_Surface* surface, int x, int y, unsigned w, unsigned h);
    static int SDL_Flip(SDL_Surface* surface);
    /// How often the embedded screen was updated since the last reset.
    static unsigned GetUpdateCount(bool reset);

    static int SDL_PollEvent(SDL_Event* event);
    /// Embedded, success is 1 and not SDL's 0.
    static int SDL_PushEvent(SDL_Event* event);

    static Uint32 SDL_GetTicks();
    static void SDL_Delay(Uint32 ms);

    static SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int w, int h, int bitsPerPixel, Uint32 rmask, Uint32 gmask,
                                             Uint32 bmask, Uint32 amask);
    static SDL_Surface* SDL_CreateRGBSurfaceFrom(void* pixels, int w, int h, int bitsPerPixel, int pitch, Uint32 rmask,
                                                 Uint32 gmask, Uint32 bmask, Uint32 amask);
    static SDL_Surface* SDL_ConvertSurface(SDL_Surface* surface, SDL_PixelFormat* format, Uint32 flags);
    static void SDL_FreeSurface(SDL_Surface* surface);
    static int SDL_LockSurface(SDL_Surface* surface);
    static void SDL_UnlockSurface(SDL_Surface* surface);
    static void SDL_GetClipRect(SDL_Surface* surface, SDL_Rect* rect);
    static SDL_bool SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect);
    static int SDL_SetColorKey(SDL_Surface* surface, Uint32 flags, Uint32 key);
    static int SDL_SetAlpha(SDL_Surface* surface, Uint32 flags, Uint8 alpha);
    static int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
    static int SDL_SoftStretch(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
    static int SDL_FillRect(SDL_Surface* dst, SDL_Rect* dstRect, Uint32 color);

    static Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b);
    static Uint32 SDL_MapRGBA(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    static void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b);
    static void SDL_GetRGBA(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b, Uint8* a);

    /// For the game's own use: the library neither sets nor reads it.
    static bool _isFullScreen;
    /// Written by the animation manager whenever it sets a mode.
    static bool _isDoubleBuffered;
    static bool _isWideScreenFormat;
    static int _forceStretch;
    /// A game sets this to get 1152 x 720 on 16:10 desktops and 1280 x 720 on 16:9 ones, not the desktop's own size.
    static int _checkForBest;
    /// The size of the game's picture.
    static int _desiredScreenX, _desiredScreenY;
    /// The size of the video mode, and where the picture starts in it.
    static int _wideScreenX, _wideScreenY;
    static int _wideScreenXOffset, _wideScreenYOffset;
    /// The mode's height over the picture's.
    static float _wideScreenScale;
    /// The embedded screen, or null.
    static std::atomic<SDL_Surface*> _stored_LastVideoSurface;
    static unsigned _updateRectCount;
};
