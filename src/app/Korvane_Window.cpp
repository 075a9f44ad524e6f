// The window: its focus, its title, and the cursor in it.

#include <SDL.h>

#include "app/AnimationManager.h"
#include "app/GameTime.h"
#include "app/Korvane.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/Cast.h"
#include "cast/CastMemberCursor.h"
#include "foundation/Utf.h"
#include "platform/GameWindow.h"

namespace {

std::string CaptionText(const char16_t* text) {
    return text ? Kv::ToUtf8(text) : "";
}

}  // namespace

// A full-screen game leaves the screen with its focus, and comes back with it.
void Korvane::DispatchInputFocus(bool gained, bool minimizing) {
    const bool fullScreen = !_windowClosing && animationManager && animationManager->IsFullScreen();
    EventHandler::DispatchInputFocus(gained, minimizing || fullScreen);
    if (!fullScreen) return;

    if (gained) {
        OnRestore();
    } else {
        animationManager->MarkDeactivatedInFullScreen();
    }
}

void Korvane::OnCloseRequest() {
    if (_windowClosing) return;
    _windowClosing = true;

    // The clocks and the audio run again for the way out: a paused fade would never end.
    OnInputFocus();
    OnRestore();
}

void Korvane::OnInputFocus() {
    inputFocus = true;
    StartClocks();
    RepaintScenes();
    AudioFocus(true);

    // The release of the Alt that switched away went to another window.
    SDL_SetModState(KMOD_NONE);
}

void Korvane::OnInputBlur() {
    inputFocus = false;
    focusLostSinceKey = true;
    if (animationManager) {
        SecondaryAnimsGameTime(false);
        animationManager->GetGameTime()->Stop();
    }
    RepaintScenes();
    AudioFocus(false);
}

void Korvane::OnMinimize() {
    SecondaryAnimsGameTime(false);
    if (animationManager && animationManager->GetScript()) animationManager->GetGameTime()->Stop();
}

void Korvane::ResetScreenMode() {
    if (animationManager) animationManager->ResetScreenMode();
}

void Korvane::OnRestore() {
    StartClocks();
    RepaintScenes();
}

void Korvane::StartClocks() {
    if (!animationManager || holdClocksOnFocus) return;

    SecondaryAnimsGameTime(true);
    animationManager->GetGameTime()->Start();
}

void Korvane::AudioFocus(bool focus) {
    if (focus) {
        if (Music::IsPaused()) Music::Resume();
        Sound::Resume();
    } else {
        if (Music::IsPlaying()) Music::Pause();
        Sound::Pause();
    }
}

void Korvane::OnExpose() {
    RepaintScenes();
    OnMouseFocus();
}

void Korvane::OnMouseFocus() {
    if (CursorVisible() && cursor) cursor->Show();
    RepaintScenes();
    mouseOverFlashWindow = false;
}

void Korvane::OnMouseBlur() {
    if (!cursor) return;

    if (IsOverMovie(cursor->GetX(), cursor->GetY())) {
        mouseOverFlashWindow = true;
    } else {
        cursor->Hide();
    }
}

void Korvane::ShowCursor() {
    cursorVisible = true;
    if (!cursor) return;

    Cast* cast = animationManager ? animationManager->GetCast() : nullptr;
    if (cast && !cast->Contains(cursor)) cursor->SetCast(cast);
    cursor->Show();
}

void Korvane::HideCursor() {
    cursorVisible = false;
    if (cursor) cursor->Hide();
}

void Korvane::SetTitle(const char16_t* title, const char16_t* icon) {
    SDL_WM_SetCaption(CaptionText(title).c_str(), CaptionText(icon).c_str());
    if (!icon || !*icon) return;

    const std::unique_ptr<Canvas> image(Canvas::LoadImg(icon));
    if (image) SDL_WM_SetIcon(image->GetSurface(), nullptr);
}

void Korvane::SetTitleBarOnly(const char16_t* title) {
    if (animationManager && !IsEmbeddedInQuorlHost()) Kv::Platform::SetGameWindowTitle(CaptionText(title));
}

void Korvane::IconifyWindow() {
    SDL_WM_IconifyWindow();
}
