#pragma once

#include "foundation/Section.h"

class CastMemberImage;

namespace Kv {

/// The member of `CastMemberImage(file.text, nullptr, nullptr, nullptr)`, whose animation config is logged with where
/// it was named when it cannot be read.
CastMemberImage* LoadAnimatedMember(const Named& file);

}  // namespace Kv
