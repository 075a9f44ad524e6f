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

/// The icon text is also the path of the icon's image.
constexpr size_t kMaxIconTextBytes = 259;

std::string CaptionText(const char16_t* text) {
    return text ? Kv::ToUtf8(text) : "";
}

/// A longer text is cut before the character that would not fit.
std::string IconText(const char16_t* icon) {
    std::string text = CaptionText(icon);
    if (text.size() <= kMaxIconTextBytes) return text;

    size_t end = kMaxIconTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

// A full-screen game leaves the screen with its focus, and comes back with it.
void Korvane::DispatchInputFocus(bool gained, bool minimizing) {
    const bool fullScreen = !windowClosing && animationManager && animationManager->IsFullScreen();
    EventHandler::DispatchInputFocus(gained, minimizing || fullScreen);
    if (!fullScreen) return;

    if (gained) {
        OnRestore();
    } else {
        animationManager->MarkDeactivatedInFullScreen();
    }
}

void Korvane::OnCloseRequest() {
    if (windowClosing) return;
    windowClosing = true;

    // The clocks and the audio run again for the way out: a paused fade would never end.
    OnInputFocus();
    OnRestore();
    Quit(Kv::ExitCode::Normal);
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
    const std::string iconText = IconText(icon);
    SDL_WM_SetCaption(CaptionText(title).c_str(), iconText.c_str());
    if (iconText.empty()) return;

    // Without video, which may have failed to start, there is no window to give the icon.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const std::unique_ptr<Canvas> image(Canvas::LoadImg(Kv::FromUtf8(iconText)));
    if (image) SDL_WM_SetIcon(image->GetSurface(), nullptr);
}

void Korvane::SetTitleBarOnly(const char16_t* title) {
    if (animationManager && !IsEmbeddedInQuorlHost()) Kv::Platform::SetGameWindowTitle(CaptionText(title));
}

void Korvane::IconifyWindow() {
    SDL_WM_IconifyWindow();
}
