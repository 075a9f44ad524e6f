#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "cast/Backdrop.h"
#include "cast/Cast.h"
#include "cast/MoviePlayer.h"
#include "foundation/Misses.h"

void Cast::PaintBackground(Canvas* canvas, Kv::Rectangle* rect) {
    if (!canvas || !rect) return;

    const Korvane* app = Korvane::GetApp();
    const int scrollMsPerRow = app ? app->GetGameSettings()->scrollBackground : 0;
    _backdrop->Paint(*canvas, *rect, _movieLevel ? GetFlashFrameImage() : nullptr, scrollMsPerRow);
}

void Cast::SetBackground(Image* image) {
    if (image || GetBackground()) RepaintAll();
    _backdrop->SetImage(image);
}

void Cast::SetBackground(const std::u16string& key) {
    // The game's code named it.
    if (!_backdrop->Load(key) && !key.empty()) Kv::ReportUnknown(*this, u"image name", key, {});
    RepaintAll();
}

void Cast::SetBackground(const std::u16string& movie, int frame) {
    Kv::MoviePlayer& player = Kv::MoviePlayer::Current();
    if (!player.IsLoaded() || !GetBackground()) return;

    _backdrop->Imprint(player.RenderStill(movie, frame));
    player.DestroyStill();
    RepaintAll();
}

Image* Cast::GetBackground() const {
    return _backdrop->GetImage();
}

void Cast::DeleteBackground() {
    if (GetBackground()) RepaintAll();
    _backdrop->Delete();
}

void Cast::SetBackgroundOffset(int offset, const Color& fill) {
    _backdrop->SetOffset(offset, fill);
}

void Cast::ZoomBackground(float zoom, int x, int y) {
    if (_backdrop->Zoom(zoom, x, y)) RepaintAll();
}

bool Cast::StartFullScreenFlashMovie(const std::u16string& movie, FlashLevel level, bool keepLastFrame, int startFrame,
                                     int stopFrame) {
    StopFullScreenFlashMovie();

    Kv::MoviePlayer& player = Kv::MoviePlayer::Current();
    if (!player.IsLoaded() || !player.StartMovie(movie, keepLastFrame, startFrame, stopFrame)) return false;

    _movieLevel = level;
    return true;
}

void Cast::StopFullScreenFlashMovie() {
    if (!_movieLevel) return;

    Kv::MoviePlayer::Current().DestroyMovie();
    _movieLevel.reset();
    RepaintAll();
}

bool Cast::IsFullScreenFlashMoviePlaying() const {
    return Kv::MoviePlayer::Current().IsMoviePlaying();
}

Image* Cast::GetFlashFrameImage() const {
    return Kv::MoviePlayer::Current().GetMovieImage();
}

void Cast::StepMovie() {
    if (!_movieLevel) return;

    Kv::MoviePlayer& player = Kv::MoviePlayer::Current();
    if (player.IsMoviePlaying()) {
        player.UpdateMovie();
        RepaintAll();
        return;
    }
    if (player.KeepsLastFrame()) _backdrop->Imprint(player.CaptureLastFrame());
    StopFullScreenFlashMovie();
}
