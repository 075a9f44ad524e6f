#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class AnimationManager;
class Cast;
class CastMember;
class Event;

namespace Kv {

/// What a nested scene, and the application that runs it, need of the cast member that shows it.
class KORVANE_API SceneHost : public virtual Watchable {
public:
    virtual ~SceneHost() = default;

    /// The member itself: its manager gives the scene its time, and its scaled position and scale map the pointer.
    virtual CastMember* GetHostMember() = 0;
    /// The manager of the nested scene.
    virtual AnimationManager* GetSecondaryAnim() = 0;
    /// The cast of the outermost scene that the member is shown in.
    virtual Cast* GetTopmostCast() = 0;
    /// Whether the scene is to be drawn and to get input.
    virtual bool Active() = 0;

    /// The scene has been painted; its manager's dirty rectangles still say where.
    virtual void SceneRendered() = 0;

    /// May move a pointer position that has been mapped into the scene.
    virtual void TransmogrifyCoordinates(int& /*x*/, int& /*y*/) {}
    /// False keeps the event from the scene. The event lives only during the call.
    virtual bool MouseEventFilter(Event* /*event*/) { return true; }
    virtual bool JoystickEventFilter(Event* /*event*/) { return true; }
};

}  // namespace Kv
