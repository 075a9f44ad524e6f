#pragma once

#include "cast/Cast.h"
#include "cast/CastMember.h"

namespace Kv {

/// Has the member's cast delete it when that is safe, or deletes it now when it is on none. Null is allowed.
inline void DeleteThroughCast(CastMember* member) {
    if (Cast* cast = member ? member->GetCast() : nullptr) {
        cast->SafeDelete(member);
    } else {
        delete member;
    }
}

}  // namespace Kv
