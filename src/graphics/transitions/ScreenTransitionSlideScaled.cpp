#include "graphics/transitions/ScreenTransitionSlideScaled.h"

#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"
#include "graphics/transitions/Approach.h"
#include "graphics/transitions/ScaledPicture.h"

ScreenTransitionSlideScaled::ScreenTransitionSlideScaled(Kv::TransitionStage* manager, Image* image, int ms,
                                                         CueListener* listener, SlideStyle style, bool pushOld)
    : ScreenTransitionSlide(manager, image, ms, listener, style, pushOld),
      _squeezed(std::make_unique<Kv::ScaledPicture>()),
      _stretched(std::make_unique<Kv::ScaledPicture>()) {}

ScreenTransitionSlideScaled::~ScreenTransitionSlideScaled() = default;

void ScreenTransitionSlideScaled::DoIt(Canvas* canvas, Kv::Rectangle* rect) {
    const double progress = Progress();
    Draw(*canvas, rect, progress);
    const KvPoint remaining = Remaining(progress);
    ReportFrame(progress, remaining.x, remaining.y);
}

void ScreenTransitionSlideScaled::Draw(Canvas& canvas, const Kv::Rectangle* rect, double progress) {
    Kv::Approach from = Kv::Approach::OfStyle(static_cast<int>(_style)).value_or(Kv::Approach{});
    if (from.IsCorner()) from = {};

    const Kv::ScopedClip clip(canvas, rect);
    const Dimension size = PictureSize();
    const KvPoint remaining = Remaining(progress);
    const KvPoint done = KvPoint(size.w, size.h) - remaining;

    const double oldX = from.x ? 1 - progress : 1;
    const double oldY = from.y ? 1 - progress : 1;
    if (oldX > 0 && oldY > 0) {
        Kv::BlitWhole(canvas, _squeezed->Get(_snapshot.get(), oldX, oldY), from.x < 0 ? done.x : 0,
                      from.y < 0 ? done.y : 0);
    }
    Kv::BlitWhole(canvas, _stretched->Get(NewPicture(), from.x ? progress : 1, from.y ? progress : 1),
                  from.x > 0 ? remaining.x : 0, from.y > 0 ? remaining.y : 0);
}
