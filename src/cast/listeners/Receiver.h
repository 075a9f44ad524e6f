#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;

/// A target for dropped and clicked members. Register it with `Cast::AddReceiver`.
class KORVANE_API Receiver : public virtual Kv::Watchable {
public:
    virtual ~Receiver() = default;

    virtual bool ReceiverContains(int /*x*/, int /*y*/) { return false; }
    /// For a drop this is asked only after `ReceiverContains` said yes; for a click no point is tested.
    virtual bool ReceiverAccepts(CastMember* /*member*/, bool /*dropped*/) { return false; }
    /// A timed move of a member that last went to this receiver has ended.
    virtual void ReceiverMoveEnded(CastMember* /*member*/) {}
};
