#pragma once

#include <memory>

#include "foundation/Api.h"
#include "graphics/transitions/ScreenTransition.h"

/// Where the new picture comes in from.
enum class SlideStyle : int {
    FromRight = 0,
    FromLeft = 1,
    FromBottom = 2,
    FromTop = 3,
    FromBottomRight = 4,
    FromBottomLeft = 5,
    FromTopRight = 6,
    FromTopLeft = 7,
};

/// The new picture slides in over the old one, or pushes it out. The listener's frame values are the distances still
/// to go, across and down.
class KORVANE_API ScreenTransitionSlide : public ScreenTransition {
public:
    /// An unknown `style` is `FromRight`, and with `pushOld` so is a corner.
    ScreenTransitionSlide(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener, SlideStyle style,
                          bool pushOld);
    ~ScreenTransitionSlide() override;

    /// Takes effect at the next drawing.
    virtual void SetStyle(SlideStyle style) { _style = style; }

    void TransitionBegin() override;
    void StartAnimationCycle() override;
    void DoIt(Canvas* canvas, Kv::Rectangle* rect) override;
    void TransitionEnded() override;

protected:
    SlideStyle _style;
    bool _pushOld;
    /// The old picture, while it is being pushed.
    std::unique_ptr<Canvas> _snapshot;
    /// The eased progress and the distances to go, as of the last `StartAnimationCycle`.
    double _progress = -1.0;
    KvPoint _offset;

private:
    void TakeSnapshot();
    void DrawShifted(Canvas& canvas, const Canvas* picture, const KvPoint& shift) const;
};
