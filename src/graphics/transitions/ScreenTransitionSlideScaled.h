#pragma once

#include <memory>

#include "foundation/Api.h"
#include "graphics/transitions/ScreenTransitionSlide.h"

namespace Kv {
class ScaledPicture;
}

/// The new picture is stretched out from an edge and, with `pushOld`, the old one is squeezed against the opposite
/// edge. Any style but the four edges shows the new picture at once. The listener hears of each frame from
/// `StartAnimationCycle` and again from each `DoIt`.
class KORVANE_API ScreenTransitionSlideScaled : public ScreenTransitionSlide {
public:
    ScreenTransitionSlideScaled(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener,
                                SlideStyle style, bool pushOld);
    ~ScreenTransitionSlideScaled() override;

    void DoIt(Canvas* canvas, Kv::Rectangle* rect) override;

private:
    void Draw(Canvas& canvas, const Kv::Rectangle* rect, double progress);

    std::unique_ptr<Kv::ScaledPicture> _squeezed;
    std::unique_ptr<Kv::ScaledPicture> _stretched;
};
