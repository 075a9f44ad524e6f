#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;

namespace Kv {

/// Is shown each member that `Cast::DestroyCastMembers` is about to delete. `AppScript` implements it.
class KORVANE_API MemberWatcher : public virtual Watchable {
public:
    virtual ~MemberWatcher() = default;

    virtual void OptionsRulesCheck(CastMember* /*member*/) {}
};

}  // namespace Kv
