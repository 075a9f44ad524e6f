#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class Canvas;
class Image;
class ScreenTransition;

namespace Kv {

/// The scene that a screen transition plays on: an `AnimationManager`. It plays the transition as a forced fade-out.
class KORVANE_API TransitionStage : public virtual Watchable {
public:
    virtual ~TransitionStage() = default;

    /// Starts `transition`, which is not owned, at the next render.
    virtual void ScheduleScreenTransition(ScreenTransition* transition) = 0;
    /// How far the running fade is, 0 to 1 and linear in time.
    virtual double GetFadePercentage() const = 0;
    virtual int GetMasterAlpha() const = 0;
    /// Sets the master alpha to 255: the value only, without telling the cast's fade layer.
    virtual void ResetMasterAlpha() = 0;
    virtual void RepaintAll(bool) = 0;

    /// The canvas that the scene is painted into. Its size is the size of the transition's picture.
    virtual Canvas* GetPaintCanvas() = 0;
    /// Null once the fade layer was removed.
    virtual Canvas* GetFadeCanvas() = 0;

    /// The background of the current cast. Setting one does not delete the last.
    virtual Image* GetStageBackground() = 0;
    virtual void SetStageBackground(Image* image) = 0;
};

}  // namespace Kv
