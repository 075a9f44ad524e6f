#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

class AnimationManager;

/// For games that keep track of the nested scene under the pointer. The library never calls it.
class KORVANE_API MouseInsideListener : public virtual Kv::Watchable {
public:
    virtual ~MouseInsideListener() = default;

    virtual void AnimManagerMouseInside(AnimationManager* /*manager*/) {}
};
