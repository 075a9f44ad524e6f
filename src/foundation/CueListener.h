#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;

namespace Cue {

/// What a `CueListener` is being told.
enum CueCode : int {
    MoveDone = 1,
    TimeCue = 2,
    BlinkDone = 3,
    ScaleDone = 4,
    RotateDone = 5,
    FadeDone = 6,    ///< A member's own fade.
    FadeInDone = 7,  ///< The whole scene's fade, like the next two.
    FadeOutDone = 8,
    FadeToDone = 9,
    DropAccepted = 10,
    SoundEnded = 11,
    CycleEnded = 12,
    AnimationDone = 13,  ///< Also the code of every cue point.
};

}  // namespace Cue

/// Hears when effects, scene fades, sounds and screen transitions end.
///
/// Like every listener, it is called on the main thread, is never owned by its notifier, and is forgotten when it is
/// destroyed. It may change the scene from inside any call.
class KORVANE_API CueListener : public virtual Kv::Watchable {
public:
    virtual ~CueListener() = default;

    /// A sound that was started with a cue name ended: `member` is null and `code` is `Cue::SoundEnded`.
    virtual void Cue(CastMember* /*member*/, int /*code*/, const std::u16string& /*name*/) {}
    /// An effect of `member` ended or, when `member` is null, a fade of the whole scene.
    virtual void Cue(CastMember* /*member*/, int /*code*/, int /*value*/) {}
    /// A sprite's animation reached one of its numbered cue points.
    virtual void CuePoint(CastMember* /*member*/, int /*code*/, int /*point*/) {}
    /// A sound that was started with a state of 0 or more ended.
    virtual void ChangeStateSound(int /*state*/, int /*param*/) {}

    virtual void ScreenTransitionBegun() {}
    /// Called on each frame of a transition. `a` and `b` are the transition's own values, -1 where it has none.
    virtual void ScreenTransitionDoit(float /*progress*/, int /*a*/, int /*b*/) {}
    virtual void ScreenTransitionEnded() {}
};
