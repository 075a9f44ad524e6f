#include "graphics/transitions/ScreenTransitionSlide.h"

#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"
#include "graphics/transitions/Approach.h"

namespace {

Kv::Approach ApproachOf(SlideStyle style, bool pushOld) {
    constexpr Kv::Approach kFromRight{1, 0};
    const Kv::Approach approach = Kv::Approach::OfStyle(static_cast<int>(style)).value_or(kFromRight);
    return pushOld && approach.IsCorner() ? kFromRight : approach;
}

}  // namespace

ScreenTransitionSlide::ScreenTransitionSlide(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener,
                                             SlideStyle style, bool pushOld)
    : ScreenTransition(manager, image, ms, listener), _style(style), _pushOld(pushOld) {}

ScreenTransitionSlide::~ScreenTransitionSlide() = default;

void ScreenTransitionSlide::TransitionBegin() {
    _snapshot.reset();
    if (_pushOld) TakeSnapshot();
    ScreenTransition::TransitionBegin();
}

void ScreenTransitionSlide::StartAnimationCycle() {
    _progress = Progress();
    _offset = Remaining(_progress);
    if (_progress >= 0) ReportFrame(_progress, _offset.x, _offset.y);
}

void ScreenTransitionSlide::DoIt(Canvas* canvas, Kv::Rectangle* rect) {
    if (_pushOld && !_snapshot) return;

    const Kv::ScopedClip clip(*canvas, rect);
    const Kv::Approach approach = ApproachOf(_style, _pushOld);
    const Dimension size = PictureSize();
    DrawShifted(*canvas, _snapshot.get(), approach.Shift(_offset - KvPoint(size.w, size.h)));
    DrawShifted(*canvas, NewPicture(), approach.Shift(_offset));
}

void ScreenTransitionSlide::TransitionEnded() {
    ShowNewScene();
    _snapshot.reset();
    ScreenTransition::TransitionEnded();
}

void ScreenTransitionSlide::TakeSnapshot() {
    SDL_Surface* painted = _manager ? _manager->GetPaintCanvas()->GetSurface() : nullptr;
    if (!painted) return;

    Kv::PixelLayout layout = Kv::PixelLayout::Of(*painted->format);
    layout.alpha = 0;
    _snapshot = std::make_unique<Canvas>(Kv::CreateSurface(painted->w, painted->h, layout).release());
    _snapshot->SetName(u"ScreenTransitionSlide");
    _snapshot->Blit(painted, 0, 0);
}

void ScreenTransitionSlide::DrawShifted(Canvas& canvas, const Canvas* picture, const KvPoint& shift) const {
    const Kv::Rectangle area = Kv::CoveredArea(PictureSize(), shift);
    if (picture) canvas.Blit(area, *picture, area - shift);
}
