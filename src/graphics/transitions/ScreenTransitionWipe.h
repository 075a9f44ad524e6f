#pragma once

#include "foundation/Api.h"
#include "graphics/transitions/ScreenTransition.h"

/// Where the wipe starts. From a corner it advances along both of the corner's edges.
enum class WipeStyle : int {
    FromRight = 0,
    FromLeft = 1,
    FromBottom = 2,
    FromTop = 3,
    FromBottomRight = 4,
    FromBottomLeft = 5,
    FromTopRight = 6,
    FromTopLeft = 7,
};

/// The new picture is uncovered in place. The listener's frame values are the distances still to go, across and down.
class KORVANE_API ScreenTransitionWipe : public ScreenTransition {
public:
    /// With an unknown `style` the new picture shows only at the end.
    ScreenTransitionWipe(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener, WipeStyle style)
        : ScreenTransition(manager, image, ms, listener), _style(style) {}

    /// Takes effect at the next drawing.
    virtual void SetStyle(WipeStyle style) { _style = style; }

    void DoIt(Canvas* canvas, Kv::Rectangle* rect) override;
    void TransitionEnded() override;

protected:
    WipeStyle _style;

private:
    void Draw(Canvas& canvas, const Kv::Rectangle* rect, const KvPoint& remaining) const;
};
