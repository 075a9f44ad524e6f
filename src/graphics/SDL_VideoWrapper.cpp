/*
 * Stands between the program and SDL's video calls, serving both a real SDL display and a screen
 * embedded in a host. Setting a mode records the game size, the actual screen size and the
 * letterbox offsets in static fields, which later blits, fills and borders read. When embedded,
 * the screen is a plain surface kept in _stored_LastVideoSurface, and events pass through a local
 * queue. The remaining calls mostly forward to SDL, so a mode must be set before the letterbox
 * values mean anything.
 */
#include "graphics/SDL_VideoWrapper.h"

#include <cstdint>
#include <deque>
#include <utility>

#include "foundation/Clock.h"
#include "graphics/FullScreenMode.h"
#include "graphics/InstalledGraphicsHost.h"
#include "graphics/SdlBlit.h"
#include "graphics/SdlSurface.h"

bool SDL_VideoWrapper::_isFullScreen = false;
bool SDL_VideoWrapper::_isDoubleBuffered = false;
bool SDL_VideoWrapper::_isWideScreenFormat = false;
int SDL_VideoWrapper::_forceStretch = 0;
int SDL_VideoWrapper::_checkForBest = 0;
int SDL_VideoWrapper::_desiredScreenX = 0;
int SDL_VideoWrapper::_desiredScreenY = 0;
int SDL_VideoWrapper::_wideScreenX = 0;
int SDL_VideoWrapper::_wideScreenY = 0;
int SDL_VideoWrapper::_wideScreenXOffset = 0;
int SDL_VideoWrapper::_wideScreenYOffset = 0;
float SDL_VideoWrapper::_wideScreenScale = 1.0f;
std::atomic<SDL_Surface*> SDL_VideoWrapper::_stored_LastVideoSurface{nullptr};
unsigned SDL_VideoWrapper::_updateRectCount = 0;

namespace {

using Kv::Platform::ScreenSize;
using Video = SDL_VideoWrapper;

// First in, first out: SDL_PushEvent fills it and SDL_PollEvent drains it, both only while
// embedded.
std::deque<SDL_Event> hostEvents;

bool IsEmbedded() {
    return Kv::CurrentGraphicsHost().IsEmbeddedInQuorlHost();
}

// Derives the letterbox values from the two sizes. A game of 800x600 letterboxed on 1920x1080 gets
// offsets 560 and 240, and scale 1080 / 600 = 1.8. With equal sizes the offsets are 0.
void RecordMode(ScreenSize game, const Kv::FullScreenMode& mode) {
    Video::_desiredScreenX = game.w;
    Video::_desiredScreenY = game.h;
    Video::_wideScreenX = mode.size.w;
    Video::_wideScreenY = mode.size.h;
    Video::_isWideScreenFormat = mode.letterboxed;
    Video::_wideScreenXOffset = (mode.size.w - game.w) / 2;
    Video::_wideScreenYOffset = (mode.size.h - game.h) / 2;
    Video::_wideScreenScale = mode.letterboxed ? static_cast<float>(mode.size.h) / static_cast<float>(game.h) : 1.0f;
}

SDL_Surface* SetEmbeddedMode(ScreenSize game, int bitsPerPixel, Uint32 flags) {
    SDL_Surface* current = Video::_stored_LastVideoSurface;
    // Asking again for the current size keeps the surface and its pixels, and sends the host no
    // event.
    if (current && ScreenSize{current->w, current->h} == game) return current;

    // Also resets the stored pointer before the old surface is freed. On the first call there is
    // no surface, and freeing null does nothing.
    Video::SDL_FreeSurface(current);
    // The host's masks are those of 32 bits: a 16-bit pixel has no room for them, and takes SDL's own.
    Kv::PixelLayout layout = bitsPerPixel > 16 ? Kv::kRgb32 : Kv::PixelLayout{};
    layout.bitsPerPixel = bitsPerPixel;
    // The smart pointer gives up the surface here; from now on the static pointer holds it until
    // SDL_FreeSurface is called on it.
    Video::_stored_LastVideoSurface = Kv::CreateSurface(game.w, game.h, layout).release();
    RecordMode(game, {game, false});

    // NOLINTNEXTLINE(performance-no-int-to-ptr): the host event carries the flag as its pointer.
    void* const fullScreen = reinterpret_cast<void*>(intptr_t{(flags & SDL_FULLSCREEN) ? 1 : 0});
    // Sent last, so a host that reacts at once already finds the new surface and the recorded
    // sizes.
    Kv::CurrentGraphicsHost().SendQuorlHostEvent(Kv::GraphicsHost::kNewScreenEvent, fullScreen, nullptr);
    return Video::_stored_LastVideoSurface;
}

SDL_Surface* SetUnstretchedFullScreen(ScreenSize desktop, ScreenSize game, int bitsPerPixel, Uint32 flags) {
    Kv::FullScreenMode mode = Kv::ChooseFullScreenMode(desktop, game, Video::_checkForBest != 0);
    SDL_Surface* screen = SDL_SetVideoMode(mode.size.w, mode.size.h, bitsPerPixel, flags);

    // The display is measured after the mode is set, because SDL can return a screen without the
    // display having taken the requested size. With an unknown desktop size there is nothing to
    // fall back to, so the first result stands.
    const bool refused = desktop.IsKnown() && Kv::Platform::DisplaySize() != mode.size;
    if (refused) {
        // The fallback takes the desktop's own size and marks it letterboxed, so the game is
        // centred with borders around it.
        mode = {desktop, true};
        screen = SDL_SetVideoMode(desktop.w, desktop.h, bitsPerPixel, flags);
    }
    RecordMode(game, mode);
    return screen;
}

// Shifts a position in game coordinates to its place on the letterboxed screen, writing into the
// caller's own rect. With offsets 560 and 240, (10, 20) becomes (570, 260). A null rect, which in
// SDL means the whole surface, stays as it is.
void MoveIntoLetterbox(const SDL_Surface* dst, SDL_Rect* rect) {
    if (!Video::_isWideScreenFormat || Video::_isDoubleBuffered || !rect || !dst) return;
    // The screen is recognised by its size, so drawing into a surface of other dimensions keeps
    // its coordinates.
    if (dst->w != Video::_wideScreenX || dst->h != Video::_wideScreenY) return;

    rect->x = static_cast<Sint16>(rect->x + Video::_wideScreenXOffset);
    rect->y = static_cast<Sint16>(rect->y + Video::_wideScreenYOffset);
}

void CountUpdates(const SDL_Surface* surface, int count) {
    // Counts only for the stored embedded screen; the null test keeps a null surface from matching
    // an unset pointer.
    if (surface && surface == Video::_stored_LastVideoSurface) Video::_updateRectCount += count;
}

// SDL's update calls do nothing for any other surface, but crash on it while video is not running.
bool IsOnDisplay(const SDL_Surface* surface) {
    // This is SDL's own function, not the wrapper's, so the embedded screen does not count as on
    // display. Without the null test, a null surface would match when SDL has no screen.
    return surface && surface == SDL_GetVideoSurface();
}

}  // namespace

SDL_Surface* SDL_VideoWrapper::SDL_SetVideoModeWrapper(bool fullScreen, int width, int height, int bitsPerPixel,
                                                       Uint32 flags) {
    const ScreenSize game{width, height};
    // Decided first, so an embedded game never changes the display mode.
    if (IsEmbedded()) return SetEmbeddedMode(game, bitsPerPixel, flags);

    // Asked for a window too: after this mode it may be too late to learn it.
    const ScreenSize desktop = Kv::Platform::DesktopSize();
    if (fullScreen && !_forceStretch) return SetUnstretchedFullScreen(desktop, game, bitsPerPixel, flags);

    // A window or a stretched full screen has exactly the game's size, which resets offsets left
    // by an earlier letterboxed mode.
    RecordMode(game, {game, false});
    return ::SDL_SetVideoMode(width, height, bitsPerPixel, flags);
}

SDL_Surface* SDL_VideoWrapper::SDL_GetVideoSurface() {
    return IsEmbedded() ? _stored_LastVideoSurface.load() : ::SDL_GetVideoSurface();
}

// Blackens the area around the centred picture. For 800x600 on 1920x1080 the top and bottom bars
// are 240 high, the bottom one from y = 840, and the side bars are 560 wide, the right one from x
// = 1360. The bars overlap in the corners, which is harmless as all are black.
void SDL_VideoWrapper::RenderBorders(SDL_Surface* surface) {
    if (!_isWideScreenFormat || !surface) return;

    const SDL_Rect savedClip = surface->clip_rect;
    // The bars lie outside the picture, so a clip rectangle set for the game could cut them off;
    // the saved one is put back at the end.
    SDL_SetClipRect(surface, nullptr);
    const auto fillBar = [surface](int x, int y, int w, int h) {
        // A desktop smaller than the picture gives negative offsets.
        if (w <= 0 || h <= 0) return;
        SDL_Rect bar = Kv::MakeSdlRect(x, y, w, h);
        // Resolves to the class's plain SDL_FillRect. SDL_FillRectWrapper would add the letterbox
        // offsets to bars already in screen coordinates.
        SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
    };
    fillBar(0, 0, _wideScreenX, _wideScreenYOffset);
    fillBar(0, 0, _wideScreenXOffset, _wideScreenY);
    fillBar(_wideScreenX - _wideScreenXOffset, 0, _wideScreenXOffset, _wideScreenY);
    fillBar(0, _wideScreenY - _wideScreenYOffset, _wideScreenX, _wideScreenYOffset);
    SDL_SetClipRect(surface, &savedClip);
}

int SDL_VideoWrapper::SDL_BlitSurfaceWrapper(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    // Must come before the blit, which reads the destination from the same rect.
    MoveIntoLetterbox(dst, dstRect);
    return Kv::UpperBlit(src, srcRect, dst, dstRect);
}

int SDL_VideoWrapper::SDL_FillRectWrapper(SDL_Surface* dst, SDL_Rect* dstRect, Uint32 color) {
    MoveIntoLetterbox(dst, dstRect);
    return SDL_FillRect(dst, dstRect, color);
}

int SDL_VideoWrapper::SDL_FillRect(SDL_Surface* dst, SDL_Rect* dstRect, Uint32 color) {
    return ::SDL_FillRect(dst, dstRect, color);
}

void SDL_VideoWrapper::SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects) {
    if (IsOnDisplay(surface)) ::SDL_UpdateRects(surface, count, rects);
    // Counted even though the embedded screen never reaches SDL's update call, so the count still
    // shows that something was drawn.
    CountUpdates(surface, count);
}

void SDL_VideoWrapper::SDL_UpdateRect(SDL_Surface* surface, int x, int y, unsigned w, unsigned h) {
    if (IsOnDisplay(surface)) ::SDL_UpdateRect(surface, x, y, w, h);
    CountUpdates(surface, 1);
}

int SDL_VideoWrapper::SDL_Flip(SDL_Surface* surface) {
    CountUpdates(surface, 1);
    // A surface that is not on display reports 0, SDL's value for success.
    return IsOnDisplay(surface) ? ::SDL_Flip(surface) : 0;
}

unsigned SDL_VideoWrapper::GetUpdateCount(bool reset) {
    // With reset, exchange returns the old count while storing 0, so each update is reported once.
    return reset ? std::exchange(_updateRectCount, 0) : _updateRectCount;
}

int SDL_VideoWrapper::SDL_PollEvent(SDL_Event* event) {
    if (!IsEmbedded()) return ::SDL_PollEvent(event);
    if (hostEvents.empty()) return 0;

    // As in SDL, a null pointer only asks whether an event is waiting.
    if (event) {
        *event = hostEvents.front();
        hostEvents.pop_front();
    }
    return 1;
}

int SDL_VideoWrapper::SDL_PushEvent(SDL_Event* event) {
    if (!IsEmbedded()) return ::SDL_PushEvent(event);

    // Stores a copy, so the caller may reuse its event at once; event must not be null here.
    hostEvents.push_back(*event);
    return 1;
}

void SDL_VideoWrapper::SDL_FreeSurface(SDL_Surface* surface) {
    SDL_Surface* embeddedScreen = surface;
    // A failed exchange overwrites its first argument with the stored pointer. Hence the local
    // copy: surface must still name what is to be freed. Clearing before freeing leaves no stored
    // pointer to a dead screen.
    _stored_LastVideoSurface.compare_exchange_strong(embeddedScreen, nullptr);
    ::SDL_FreeSurface(surface);
}

Uint32 SDL_VideoWrapper::SDL_GetTicks() {
    // Time comes from the same clock class that SDL_Delay sleeps on, not from SDL directly.
    return Kv::Clock::Ticks();
}

void SDL_VideoWrapper::SDL_Delay(Uint32 ms) {
    Kv::Clock::Sleep(ms);
}

const SDL_VideoInfo* SDL_VideoWrapper::SDL_GetVideoInfo() {
    // The leading :: matters in these forwarders: without it the name would find the member
    // itself, which would call itself without end.
    return ::SDL_GetVideoInfo();
}

void SDL_VideoWrapper::SDL_Quit() {
    ::SDL_Quit();
}

SDL_Surface* SDL_VideoWrapper::SDL_CreateRGBSurface(Uint32 flags, int w, int h, int bitsPerPixel, Uint32 rmask,
                                                    Uint32 gmask, Uint32 bmask, Uint32 amask) {
    return ::SDL_CreateRGBSurface(flags, w, h, bitsPerPixel, rmask, gmask, bmask, amask);
}

SDL_Surface* SDL_VideoWrapper::SDL_CreateRGBSurfaceFrom(void* pixels, int w, int h, int bitsPerPixel, int pitch,
                                                        Uint32 rmask, Uint32 gmask, Uint32 bmask, Uint32 amask) {
    return ::SDL_CreateRGBSurfaceFrom(pixels, w, h, bitsPerPixel, pitch, rmask, gmask, bmask, amask);
}

SDL_Surface* SDL_VideoWrapper::SDL_ConvertSurface(SDL_Surface* surface, SDL_PixelFormat* format, Uint32 flags) {
    return ::SDL_ConvertSurface(surface, format, flags);
}

int SDL_VideoWrapper::SDL_LockSurface(SDL_Surface* surface) {
    return ::SDL_LockSurface(surface);
}

void SDL_VideoWrapper::SDL_UnlockSurface(SDL_Surface* surface) {
    ::SDL_UnlockSurface(surface);
}

void SDL_VideoWrapper::SDL_GetClipRect(SDL_Surface* surface, SDL_Rect* rect) {
    ::SDL_GetClipRect(surface, rect);
}

SDL_bool SDL_VideoWrapper::SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect) {
    return ::SDL_SetClipRect(surface, rect);
}

int SDL_VideoWrapper::SDL_SetColorKey(SDL_Surface* surface, Uint32 flags, Uint32 key) {
    return ::SDL_SetColorKey(surface, flags, key);
}

int SDL_VideoWrapper::SDL_SetAlpha(SDL_Surface* surface, Uint32 flags, Uint8 alpha) {
    return ::SDL_SetAlpha(surface, flags, alpha);
}

int SDL_VideoWrapper::SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    // The same blit as SDL_BlitSurfaceWrapper but without the letterbox shift, for callers that
    // already have real surface coordinates.
    return Kv::UpperBlit(src, srcRect, dst, dstRect);
}

int SDL_VideoWrapper::SDL_SoftStretch(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    return ::SDL_SoftStretch(src, srcRect, dst, dstRect);
}

Uint32 SDL_VideoWrapper::SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
    return ::SDL_MapRGB(format, r, g, b);
}

Uint32 SDL_VideoWrapper::SDL_MapRGBA(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return ::SDL_MapRGBA(format, r, g, b, a);
}

void SDL_VideoWrapper::SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b) {
    ::SDL_GetRGB(pixel, format, r, g, b);
}

void SDL_VideoWrapper::SDL_GetRGBA(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b,
                                   Uint8* a) {
    ::SDL_GetRGBA(pixel, format, r, g, b, a);
}
