#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;
class CastMemberDialog;

namespace Kv {

/// What a cast needs of a dialog beyond its being a member. `CastMemberDialog` implements it.
class KORVANE_API CastDialog : public virtual Watchable {
public:
    virtual ~CastDialog() = default;

    /// The same object, as the cast routes input to it and as the cast hands it to games.
    virtual CastMember* AsMember() = 0;
    virtual CastMemberDialog* AsDialog() = 0;

    /// A modeless dialog takes its turn among the members; a modal one gets all presses and moves.
    virtual bool IsModeless() const { return false; }
    virtual void MouseDownOutsideOfDialog() {}
    /// Another dialog has been attached over this one.
    virtual void SetMembersDirty() {}
    /// Starts closing.
    virtual void DetachDialog() {}
    /// The cast has let go of this dialog.
    virtual void Detach() {}
};

}  // namespace Kv
