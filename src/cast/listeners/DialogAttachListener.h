#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMemberDialog;

/// Hears when dialogs are attached to a cast and detached from it. `top` is true for a dialog over another.
class KORVANE_API DialogAttachListener : public virtual Kv::Watchable {
public:
    virtual ~DialogAttachListener() = default;

    /// Also called for the lower dialog when the one over it has been detached.
    virtual void DialogAttached(CastMemberDialog* /*dialog*/, int /*id*/, bool /*top*/) {}
    /// Called after the dialog has told its own listeners; `dialog` is null if one of them deleted it.
    virtual void DialogDetached(CastMemberDialog* /*dialog*/, int /*id*/, bool /*top*/) {}
};
