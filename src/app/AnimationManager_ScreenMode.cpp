/*
 * Switches the screen between a window and full screen in two steps. A request is stored in
 * `_mode` with `switchPending` set, and `Render` carries it out at the end of a frame through
 * `SetScreenModeNow`. That call decides on double buffering, replaces the SDL surface between
 * `LockAll` and `UnlockAll`, and has everything repainted. `_mode`, the surface and the default
 * pixel format must change together, since the painting code reads all three.
 */
#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "app/Script.h"
#include "cast/CastMemberCursor.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

constexpr int kDetail = 1;

// A window ignores `doubleBuffered`: (false, true) still gives plain SDL_SWSURFACE.
Uint32 VideoFlags(bool fullScreen, bool doubleBuffered) {
    if (!fullScreen) return SDL_SWSURFACE;
    return doubleBuffered ? SDL_FULLSCREEN | SDL_DOUBLEBUF | SDL_HWSURFACE : SDL_FULLSCREEN;
}

}  // namespace

bool AnimationManager::GetDoubleBuffered() {
    // Reading the flag can change it: on a wide screen it turns true and stays so until the next
    // switch, even after `WantsDoubleBuffering` said no.
    if (!_mode.doubleBuffered && SDL_VideoWrapper::IsWideScreen()) _mode.doubleBuffered = true;
    return _mode.doubleBuffered;
}

void AnimationManager::SetScreenMode(bool fullScreen) {
    if (!_isScreen || fullScreen == _mode.fullScreen) return;

    if (!fullScreen && _mode.resetRequested) _app->IconifyWindow();
    _mode.requestedFullScreen = fullScreen;
    _mode.switchPending = true;
    if (fullScreen) ShowFastFailure(false);
}

void AnimationManager::ResetScreenMode() {
    if (!_isScreen || !_mode.fullScreen) return;

    _mode.resetRequested = true;
    _mode.requestedFullScreen = true;
    _mode.switchPending = true;
}

void AnimationManager::SetScreenModeNow() {
    if (!_isScreen) return;
    DebugTrace(kDetail, u"SET SCREEN MODE %d", _mode.requestedFullScreen ? 1 : 0);

    // Copied before the new values go in, because `ReplaceScreen` returns to this mode when the
    // requested one fails to open.
    const ScreenMode previous = _mode;
    _mode.doubleBuffered = SDL_VideoWrapper::_isDoubleBuffered = WantsDoubleBuffering();
    _mode.fullScreen = _mode.requestedFullScreen;
    if (_mode.fullScreen && !GetDoubleBuffered()) DebugTrace(kDetail, u"Not Using Double Buffering");

    PositionCursor();
    ReplaceScreen(previous);
    // Null here means that neither the requested mode nor the previous one could be opened, so the
    // run ends.
    if (!GetSurface()) {
        _mode.switchPending = false;
        DebugOut(u"Could not create primary Video Surface.");
        DebugFlush();
        Application::Quit(Kv::ExitCode::InitFailed);
        return;
    }

    PositionCursor();
    // `RepaintAll` skips marking the screen while this is true, which would leave the new surface
    // without its full dirty rectangle.
    _wholeScreenDirty = false;  // That mark belonged to the old surface.
    RepaintAll();
    _mode.switchPending = false;
    PositionCursor();
    _app->ShowCursor();
    if (_mode.fullScreen) _app->OnInputFocus();
}

bool AnimationManager::WantsDoubleBuffering() {
    if (_app->IsEmbeddedInQuorlHost()) return false;

    const SDL_VideoInfo* info = SDL_VideoWrapper::SDL_GetVideoInfo();
    // Without video info the memory counts as 0, so any positive threshold refuses full screen
    // double buffering. With a threshold of 4096, 4095 is refused and 4096 passes. A window skips
    // this test.
    const int freeKilobytes = info ? static_cast<int>(info->video_mem) : 0;
    if (_mode.requestedFullScreen && freeKilobytes < videoMemoryThreshold) {
        DebugTrace(kDetail, u"Not enough video memory -- using single buffering: %d", freeKilobytes);
        return false;
    }
    return _app->AllowDoubleBufferMode() && _app->GetHighDetail();
}

void AnimationManager::ReplaceScreen(const ScreenMode& previous) {
    // Loading threads must not make a surface in the format of one that is being freed.
    LockAll();

    if (!OpenVideoMode()) {
        DebugError(-1, u"Could not set screen mode %d: %S", _mode.fullScreen ? 1 : 0, SDL_GetError());
        // The request is set back too, so that `_mode` describes the mode reopened below. The
        // caller finds out from the surface whether that worked.
        _mode.fullScreen = _mode.requestedFullScreen = previous.fullScreen;
        _mode.doubleBuffered = SDL_VideoWrapper::_isDoubleBuffered = previous.doubleBuffered;
        OpenVideoMode();
    }
    DropScreenBuffer();  // The next one takes the new screen's format.
    SetDefaultPixelFormat(GetSurface() ? _app->GetSWPixelFormat() : nullptr);
    if (CastMemberCursor* cursor = _app->GetCursor()) cursor->ConfineToLetterbox();

    UnlockAll();
}

bool AnimationManager::OpenVideoMode() {
    const Uint32 flags = VideoFlags(_mode.fullScreen, _mode.doubleBuffered);
    const auto open = [&](int bitsPerPixel) {
        SetDefaultPixelFormat(nullptr);  // The format goes with its surface.
        SDL_VideoWrapper::SDL_FreeSurface(SDL_VideoWrapper::SDL_GetVideoSurface());
        SetSurface(nullptr);
        SetSurface(SDL_VideoWrapper::SDL_SetVideoModeWrapper(_mode.fullScreen, _app->GetAppWidth(),
                                                             _app->GetAppHeight(), bitsPerPixel, flags));
        return GetSurface() != nullptr;
    };
    // The setting holds bits. With 16, a failed attempt at 32 is followed by one at 16; with 32,
    // the first failure is final.
    return open(32) && (_app->GetAppBytesPerPixel() != 16 || open(16));
}

/// The default format may be the buffer's, which goes with it. The screen's takes its place: the manager paints in that
/// one now.
void AnimationManager::DropScreenBuffer() {
    if (!_screenBuffer) return;

    const SDL_Surface* buffer = _screenBuffer->GetSurface();
    if (buffer && GetDefaultPixelFormat() == buffer->format) {
        SetDefaultPixelFormat(GetSurface() ? GetSurface()->format : nullptr);
    }
    _screenBuffer.reset();
}

void AnimationManager::PositionCursor() {
    if (_script) _script->PositionCursor();
}
