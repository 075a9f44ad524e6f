// The members of Korvane that use the Flash player.

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "foundation/FileIo.h"
#include "foundation/Numbers.h"
#include "media/CastMemberFlashEx.h"
#include "media/FlashPlayerControl.h"
#include "media/FlashPlayerLibrary.h"
#include "media/FlashWindows.h"
#include "media/SWFHelper.h"
#include "platform/MainWindow.h"
#include "platform/WindowTable.h"

namespace {

namespace MainWindow = Kv::Platform::MainWindow;
namespace WindowTable = Kv::Platform::WindowTable;
using Kv::FlashPlayerLibrary;

/// Mixer volume to player volume, in single precision and truncated.
constexpr float kPlayerVolumePerStep = 655.35F;
/// The part of a window that is not its frame.
constexpr int kClientArea = 1;

// The second file is tried when the first can't be read. The result is empty when neither can.
std::optional<std::string> ReadPlayerFile() {
    std::optional<std::string> bytes = Kv::ReadWholeFile(u"flash9b.ocx");
    return bytes ? bytes : Kv::ReadWholeFile(u"flash8.ocx");
}

}  // namespace

// Empties the list of movie windows, so it has to run before the first member adds its own.
void Korvane::PrepareMovies() {
    CastMemberFlashEx::Init();
    Kv::InstallFlashMoviePlayer();
}

void Korvane::StartMovies() {
    // Set before members are made, because they hook their bridge into this window.
    FlashParentWindow = IsEmbeddedInQuorlHost() ? 0 : MainWindow::Open();
    if (InitFlashPlayer()) {
        DumpFlashVersion();
    } else {
        DebugOut(u"Note: Flash player wasn't initialized.");
    }
}

// The player goes first, while the parent of its movie windows still exists. The handle is reset
// last, so that it doesn't name a closed window.
void Korvane::StopMovies() {
    FreeFlashPlayer();
    MainWindow::Close();
    FlashParentWindow = 0;
}

bool Korvane::InitFlashPlayer() {
    if (!LoadFlashPlayerControl()) return false;

    const FlashPlayerLibrary& control = FlashPlayerLibrary::Get();
    KvWindowProc procedure = nullptr;
    // A player file takes precedence over an installed player. If the file is read but its
    // registration fails, the installed one is not tried.
    if (const std::optional<std::string> file = ReadPlayerFile()) {
        procedure = control.registerWindowClassEx(file->data(), file->size());
        if (!procedure) DebugOut(u"Error : RegisterFlashWindowClassEx() failed.");
    } else if (control.isFlashInstalled()) {
        procedure = control.registerWindowClass();
        if (!procedure) DebugOut(u"Error : RegisterFlashWindowClass() failed.");
    }

    if (procedure) WindowTable::RegisterClass(FlashPlayerLibrary::kWindowClass, procedure);
    return procedure != nullptr;
}

void Korvane::DumpFlashVersion() {
    if (!IsFlashPlayerControlLoaded()) return;

    const uint32_t version = FlashPlayerLibrary::Get().getVersion();
    // The version holds four bytes, the major number highest: 0x09000200 prints as 9.0.2.0.
    DebugOut(Kv::Format(u"Initialized flash version: %d.%d.%d.%d", version >> 24, version >> 16 & 0xFF,
                        version >> 8 & 0xFF, version & 0xFF));
}

// The order matters: both movies are closed, then the class is withdrawn so that no new window can
// use the procedure, then the player drops its own class, and its code is unloaded last.
void Korvane::FreeFlashPlayer() {
    DestroyFullScreenFlashWindow();
    DestroyBackgroundFlashWindow();
    WindowTable::UnregisterClass(FlashPlayerLibrary::kWindowClass);
    FlashPlayerLibrary::Get().unregisterWindowClass();
    FreeFlashPlayerControl();
}

bool Korvane::IsFlashAvailable() {
    return IsFlashPlayerControlLoaded();
}

SDL_Surface* Korvane::RenderMovieSurface(const std::u16string& path, const Kv::Origin& namedAt) {
    return SWFHelperLoadAsSDLSurface(path, namedAt);
}

void Korvane::SetMovieVolume(int volume) {
    // A volume of 50 gives 32767. A volume of 100 gives 65534, not 65535, because 655.35 is
    // slightly smaller as a float and the product is truncated.
    FlashPlayerLibrary::Get().putAudioVolume(Kv::ToInt(static_cast<float>(volume) * kPlayerVolumePerStep));
}

void Korvane::PostButtonToMovies(int x, int y, bool down) {
    CastMemberFlashEx::PostMouseMessageFlash(down ? KV_WM_LBUTTONDOWN : KV_WM_LBUTTONUP, KV_MK_LBUTTON,
                                             KvPackPoint(x, y));
}

void Korvane::RepostMotionForMovies(int x, int y) {
    // Nothing is reposted in windowed mode or while no movie window is listed.
    if (!animationManager || !animationManager->IsFullScreen() || !CastMemberFlashEx::HasFlashMembers()) return;

    // KV_WM_SETCURSOR packs two values where a mouse message has its point: the part of the window
    // in the low half and the message that caused it in the high half. It goes ahead of the move,
    // the order in which Windows delivers them.
    WindowTable::Post(FlashParentWindow, KV_WM_SETCURSOR, FlashParentWindow, KvPackPoint(kClientArea, KV_WM_MOUSEMOVE));
    // Goes to the game's window and not straight to a movie, so the bridge finds the target and
    // converts the point.
    WindowTable::Post(FlashParentWindow, KV_WM_MOUSEMOVE, 0, KvPackPoint(x, y));
    MainWindow::WarpPointer({x, y});
}

bool Korvane::IsOverMovie(int x, int y) {
    return CastMemberFlashEx::CheckCursorHit(x, y).window != 0;
}
