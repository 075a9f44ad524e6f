/*
 * Gathers the state of a member's effects and motions in one struct, whose definition only code
 * including this header can see.
 */
#pragma once

#include "cast/CastMember.h"
#include "cast/Effects.h"
#include "cast/Motion.h"

struct CastMember::Effects {
    Kv::StateMachine script;
    Kv::Delay timeCue;
    Kv::BlinkState blink;
    Kv::AlphaFade fade;
    Kv::ScaleTween scaleTo;
    Kv::RotationTween rotateTo;
    Kv::MemberShadow shadow;
    Kv::ExactPoint exactPosition;  ///< During a flight: where it began.
    Kv::Journey journey;
    Kv::Flight flight;
};
