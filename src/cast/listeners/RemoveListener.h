#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;

/// Hears, at the end of the frame, that a member has left its cast.
class KORVANE_API RemoveListener : public virtual Kv::Watchable {
public:
    virtual ~RemoveListener() = default;

    /// `deleted` is true when the member deletes itself right after this call.
    virtual void Remove(CastMember* /*member*/, bool /*deleted*/) {}
};
