#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

/// Sees an animation manager's pointer motion before the cast does. Answer true to keep the event from the cast.
class KORVANE_API MouseMoveListener : public virtual Kv::Watchable {
public:
    virtual ~MouseMoveListener() = default;

    /// Called for moves and for drags.
    virtual bool MouseMoved(int /*x*/, int /*y*/) { return false; }
    /// Called for a drag that `MouseMoved` did not keep.
    virtual bool MouseDragged(int /*x*/, int /*y*/) { return false; }
};
