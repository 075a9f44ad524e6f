/*
 * Plays one full-screen movie and renders one still, each in its own movie window of the game's
 * size, and captures their frames into images. A capture sends a paint to the window,
 * FlashWindowNotify notes the bits that the player reports meanwhile, and Screening copies them to
 * its canvas. FlashMoviePlayer offers all this to the casts through the MoviePlayer interface. The
 * pointer to the bits is shared by both windows, so captures must not overlap, which the main
 * thread ensures.
 */
#include "media/FlashWindows.h"

#include <memory>

#include "app/Korvane.h"
#include "cast/MoviePlayer.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "media/CastMemberFlashEx.h"
#include "media/FlashPlayerControl.h"
#include "media/MovieWindow.h"

namespace {

constexpr int kHighDetailInterval = 3;
constexpr int kLowDetailInterval = 6;
constexpr int kBlack = 0x000000;

/// What the paint in progress has delivered.
const void* frameBits = nullptr;

/// A movie window of the game's size, and the image that it is captured into.
class Screening {
public:
    bool Open(const std::u16string& name, const char16_t* canvasName) {
        // The old window and image go first, so a failed Open leaves neither behind.
        Close();
        Korvane* app = Korvane::GetApp();
        if (!app || !_window.Open(0, 0, app->GetAppWidth(), app->GetAppHeight())) return false;

        auto* canvas = new Canvas(app->GetAppWidth(), app->GetAppHeight(), nullptr);
        canvas->SetName(canvasName);
        _image = std::make_unique<Image>(canvas);
        _image->ForceCanvasDelete();

        GetMovie().Put(KV_MOVIE_SET_BACKGROUND, kBlack);
        SetFlashWindowListener(GetMovie().Handle(), FlashWindowNotify, 0);
        GetMovie().Load(name);
        return true;
    }

    void Capture() {
        if (!_image) return;

        // Cleared so that a paint without a frame can't copy from the pointer of an earlier paint,
        // whose memory may be gone. Send has to return after the listener has run, since the bits
        // are read on the next line.
        frameBits = nullptr;
        GetMovie().Send(KV_WM_PAINT);
        // The flag is set by a successful copy and stays set until Close, even if later paints
        // bring nothing.
        if (_window.Frame(frameBits).CopyTo(_image->GetCanvas()->GetSurface(), 0, 0)) _captured = true;
    }

    void Close() {
        _window.Close();
        _image.reset();
        _captured = false;
    }

    Kv::Movie GetMovie() const { return _window.GetMovie(); }
    Image* GetImage() const { return _image.get(); }
    /// Whether the image has ever held a frame.
    bool Captured() const { return _captured; }

private:
    Kv::MovieWindow _window;
    std::unique_ptr<Image> _image;
    bool _captured = false;
};

struct FullScreenMovie : Screening {
    bool keepLastFrame = false;
    int stopFrame = 0;
    int interval = 0;
    int countdown = 0;
};

// Never destroyed: a cast may be deleted from a static destructor.
template <typename T>
T& TheOne() {
    // There is one instance for each type, so FullScreen() and Still() are separate objects
    // although one type derives from the other.
    static T* const instance = new T;
    return *instance;
}

FullScreenMovie& FullScreen() {
    return TheOne<FullScreenMovie>();
}

Screening& Still() {
    return TheOne<Screening>();
}

class FlashMoviePlayer : public Kv::MoviePlayer {
public:
    bool IsLoaded() override { return IsFlashPlayerControlLoaded(); }

    bool StartMovie(const std::u16string& movie, bool keepLastFrame, int startFrame, int stopFrame) override {
        return CreateFullScreenFlashWindow(movie, keepLastFrame, startFrame, stopFrame);
    }
    void UpdateMovie() override { UpdateFullScreenFlashWindow(); }
    bool IsMoviePlaying() override { return IsFullScreenFlashWindowPlaying(); }
    bool KeepsLastFrame() override { return KeepsFullScreenFlashLastFrame(); }
    Image* GetMovieImage() override { return GetFullScreenFlashImage(); }
    Image* CaptureLastFrame() override {
        CopyFlashWindowToCanvas();
        // Null until a frame has arrived, so that a cast does not get a canvas the movie never
        // painted.
        return FullScreen().Captured() ? GetFullScreenFlashImage() : nullptr;
    }
    void DestroyMovie() override { DestroyFullScreenFlashWindow(); }

    Image* RenderStill(const std::u16string& movie, int frame) override {
        return CreateBackgroundFlashWindow(movie, frame) ? GetBackgroundFlashImage() : nullptr;
    }
    void DestroyStill() override { DestroyBackgroundFlashWindow(); }

    void UpdateCursor() override { CastMemberFlashEx::UpdateBluredCursor(); }
};

}  // namespace

void Kv::InstallFlashMoviePlayer() {
    MoviePlayer::Install(&TheOne<FlashMoviePlayer>());
}

void FlashWindowNotify(KvWindow /*window*/, intptr_t /*value*/, const KvNotification* notification) {
    if (notification && notification->code == KV_NOTIFY_FRAME) {
        // The code tells that the notification is the start of a KvFrameNotification, which makes
        // this cast valid. The pointer is kept for the capture in progress and not beyond it.
        frameBits = reinterpret_cast<const KvFrameNotification*>(notification)->bits;
    }
}

bool CreateFullScreenFlashWindow(const std::u16string& movie, bool keepLastFrame, int startFrame, int stopFrame) {
    if (!IsFlashPlayerControlLoaded()) return false;

    DestroyFullScreenFlashWindow();
    FullScreenMovie& fullScreen = FullScreen();
    fullScreen.keepLastFrame = keepLastFrame;
    if (!fullScreen.Open(movie, u"imgBGCanvas - 2")) return false;

    const Kv::Movie player = fullScreen.GetMovie();
    player.UseGameDetail();
    // The seek comes before Play, so that the movie starts at `startFrame` instead of showing
    // earlier frames.
    player.Put(FPCM_GOTOFRAME, startFrame);
    player.Play();
    player.SetLooping(false);

    fullScreen.stopFrame = stopFrame;
    // Makes the first update capture at once instead of waiting for a full interval.
    fullScreen.countdown = 0;
    fullScreen.interval = Korvane::InHighDetail() ? kHighDetailInterval : kLowDetailInterval;
    return true;
}

void UpdateFullScreenFlashWindow() {
    FullScreenMovie& fullScreen = FullScreen();
    const Kv::Movie player = fullScreen.GetMovie();
    if (!player.Exists()) return;

    const std::optional<int> frame = fullScreen.stopFrame != 0 ? player.Get(KV_MOVIE_GET_FRAME) : std::nullopt;
    // The movie can run past its stop frame between two updates. With a stop frame of 50 and a
    // movie found at 52, it is put back to 50 and stopped. An empty answer from the player leaves
    // it running.
    if (frame && *frame >= fullScreen.stopFrame) {
        player.Put(FPCM_GOTOFRAME, fullScreen.stopFrame);
        player.Stop();
    }

    // From 3 the countdown goes to 2 and 1, which return, and then to 0, which captures: every
    // third call.
    if (--fullScreen.countdown >= 1) return;
    CopyFlashWindowToCanvas();
    fullScreen.countdown = fullScreen.interval;
}

void CopyFlashWindowToCanvas() {
    FullScreen().Capture();
}

bool IsFullScreenFlashWindowPlaying() {
    return FullScreen().GetMovie().Ask(KV_MOVIE_GET_PLAYING);
}

bool KeepsFullScreenFlashLastFrame() {
    return FullScreen().keepLastFrame;
}

Image* GetFullScreenFlashImage() {
    return FullScreen().GetImage();
}

void DestroyFullScreenFlashWindow() {
    FullScreen().GetMovie().Stop();
    FullScreen().Close();
}

bool CreateBackgroundFlashWindow(const std::u16string& movie, int frame) {
    Screening& still = Still();
    if (!still.Open(movie, u"imgBGCanvas - 1")) return false;

    const Kv::Movie player = still.GetMovie();
    player.Put(KV_MOVIE_SET_DETAIL, KV_DETAIL_STILL);
    // Stopped before the seek, so that the movie can't run on from the requested frame before it
    // is captured.
    player.Stop();
    player.Put(FPCM_GOTOFRAME, frame);
    still.Capture();
    if (still.Captured()) return true;

    // Without a frame the window and its blank image are dropped, and GetBackgroundFlashImage
    // returns null.
    DestroyBackgroundFlashWindow();
    return false;
}

Image* GetBackgroundFlashImage() {
    return Still().GetImage();
}

void DestroyBackgroundFlashWindow() {
    Still().Close();
}
