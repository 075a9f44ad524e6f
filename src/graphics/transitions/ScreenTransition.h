#pragma once

#include <memory>

#include "foundation/Api.h"
#include "foundation/Dimension.h"
#include "foundation/KvPoint.h"
#include "foundation/TimeTransform.h"
#include "foundation/Weak.h"
#include "graphics/transitions/TransitionStage.h"

class Canvas;
class CueListener;
class Image;

namespace Kv {
struct Easing;
class Rectangle;
}  // namespace Kv

/// Replaces the whole picture of a scene by a screen-sized image, which ends up as the cast's background.
///
/// The animation manager plays it once, as a forced fade-out, and the cast draws it in place of its fade layer, so
/// members in front of that layer stay on top. The creator deletes it, at the earliest when it has ended.
class KORVANE_API ScreenTransition : public virtual Kv::Watchable {
public:
    /// `manager` is the scene's `AnimationManager`. Nothing passed is owned, and `listener` may be null.
    ScreenTransition(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener);
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;
    virtual ~ScreenTransition();

    /// Asks for the background that the new image replaces to be deleted.
    virtual void DeletePrevBackgroundImage() { _deletePrevBackground = true; }
    /// Makes `image` the background of the manager's current cast.
    virtual void SetBackgroundImage(Image* image);
    /// Chooses the easing curve, linear by default. The cross-fade ignores it.
    virtual void SetTimeTransform(TimeTransform kind, float multiplier);
    virtual void SetTime(int ms) { _time = ms; }
    virtual int GetTime() const { return _time; }
    virtual void SetImage(Image* image);
    virtual Image* GetImage() const { return _image; }
    virtual void SetListener(CueListener* listener);
    virtual CueListener* GetListener() const { return _listener; }

    /// Plays from the manager's next render.
    virtual void Start();

    // Called by the manager and its cast.

    virtual void TransitionBegin();
    virtual void StartAnimationCycle() {}
    /// Draws the part `rect` of the current picture.
    virtual void DoIt(Canvas* /*canvas*/, Kv::Rectangle* /*rect*/) {}
    virtual void EndAnimationCycle() {}
    virtual void TransitionEnded();

protected:
    /// After `DeletePrevBackgroundImage`, deletes the cast's background at once and leaves the cast without one.
    virtual void DeletePrevBackgroundImageNow();

    /// The eased progress of this frame. Some curves take it above 1 for a while.
    double Progress() const;
    /// The size of the canvas that the scene is painted into.
    Dimension PictureSize() const;
    /// The part of the picture's width and height that is still to go at `progress`.
    KvPoint Remaining(double progress) const;
    /// The canvas of the new image; null when there is nothing to draw.
    Canvas* NewPicture() const;
    /// The listener may do anything, so this is the last step of whatever calls it.
    void ReportFrame(double progress, int a, int b) const;
    /// The usual end: the new image is the background, and the scene shows in full again.
    void ShowNewScene();

    Kv::Weak<Kv::TransitionStage> _manager;
    Kv::Weak<Image> _image;
    Kv::Weak<CueListener> _listener;
    int _time;
    std::unique_ptr<Kv::Easing> _easing;
    bool _deletePrevBackground = false;
};
