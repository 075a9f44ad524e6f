#pragma once

#include "foundation/Api.h"
#include "graphics/transitions/ScreenTransition.h"

/// The old picture fades out as the new one fades in, linearly in time. The new image is the cast's background from
/// the start, and the listener gets no frame calls.
class KORVANE_API ScreenTransitionCrossFade : public ScreenTransition {
public:
    using ScreenTransition::ScreenTransition;

    void TransitionBegin() override;
    void DoIt(Canvas* canvas, Kv::Rectangle* rect) override;
    void TransitionEnded() override;

private:
    void ApplyMasterAlpha();
};
