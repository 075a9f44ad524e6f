#pragma once

#include <memory>

#include "foundation/Api.h"
#include "graphics/transitions/ScreenTransition.h"

namespace Kv {
class ScaledPicture;
}

/// The new picture grows from `origin` with the eased progress, while its centre moves linearly to the screen's.
/// The listener's frame values say how far it has moved: the origin less the centre.
class KORVANE_API ScreenTransitionScaled : public ScreenTransition {
public:
    ScreenTransitionScaled(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener,
                           const KvPoint& origin);
    ~ScreenTransitionScaled() override;

    void DoIt(Canvas* canvas, Kv::Rectangle* rect) override;
    void TransitionEnded() override;

private:
    KvPoint _origin;
    std::unique_ptr<Kv::ScaledPicture> _scaled;
};
