#include "graphics/transitions/ScreenTransitionScaled.h"

#include "foundation/Numbers.h"
#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"
#include "graphics/transitions/ScaledPicture.h"

ScreenTransitionScaled::ScreenTransitionScaled(Kv::TransitionStage* manager, Image* image, int ms,
                                               CueListener* listener, const KvPoint& origin)
    : ScreenTransition(manager, image, ms, listener), _origin(origin), _scaled(std::make_unique<Kv::ScaledPicture>()) {}

ScreenTransitionScaled::~ScreenTransitionScaled() = default;

void ScreenTransitionScaled::DoIt(Canvas* canvas, Kv::Rectangle* rect) {
    if (!_manager) return;

    const Dimension size = PictureSize();
    const KvPoint way = _origin - KvPoint(size.w / 2, size.h / 2);
    const double time = _manager->GetFadePercentage();
    const KvPoint moved(Kv::ToInt(way.x * time), Kv::ToInt(way.y * time));
    const double progress = Progress();

    if (SDL_Surface* picture = _scaled->Get(NewPicture(), progress, progress)) {
        const Kv::ScopedClip clip(*canvas, rect);
        const KvPoint corner = _origin - moved - KvPoint(picture->w / 2, picture->h / 2);
        Kv::BlitWhole(*canvas, picture, corner.x, corner.y);
    }
    ReportFrame(progress, moved.x, moved.y);
}

void ScreenTransitionScaled::TransitionEnded() {
    *_scaled = {};
    ShowNewScene();
    ScreenTransition::TransitionEnded();
}
