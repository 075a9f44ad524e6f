#pragma once

#include "foundation/Api.h"
#include "graphics/transitions/ScaledPicture.h"
#include "graphics/transitions/ScreenTransitionSlide.h"

/// The new picture is stretched out from an edge and, with `pushOld`, the old one is squeezed against the opposite
/// edge. Any style but the four edges shows the new picture at once. The listener hears of each frame from
/// `StartAnimationCycle` and again from each `DoIt`.
class KORVANE_API ScreenTransitionSlideScaled : public ScreenTransitionSlide {
public:
    using ScreenTransitionSlide::ScreenTransitionSlide;

    void DoIt(Canvas* canvas, Kv::Rectangle* rect) override;

private:
    void Draw(Canvas& canvas, const Kv::Rectangle* rect, double progress);

    Kv::ScaledPicture _squeezed;
    Kv::ScaledPicture _stretched;
};
