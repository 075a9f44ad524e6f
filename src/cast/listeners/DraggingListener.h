#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;

/// Follows the drags of a member.
class KORVANE_API DraggingListener : public virtual Kv::Watchable {
public:
    virtual ~DraggingListener() = default;

    virtual void StartDragging(CastMember* /*member*/) {}
    /// `notTaken` is true when no receiver took the drop.
    virtual void EndDragging(CastMember* /*member*/, bool /*notTaken*/) {}
    /// Called each time the member moves while it is dragged.
    virtual void OnDrag(CastMember* /*member*/) {}
};
