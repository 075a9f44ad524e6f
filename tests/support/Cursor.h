#pragma once

#include "cast/CastMemberCursor.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"

namespace Kv::Test {

/// A cursor whose three kinds are black squares of 8 x 8 with the same hot spot.
inline CastMemberCursor* NewPlainCursor(Cast* cast, const KvPoint& hot = {}) {
    const auto square = [] { return new Image(new ImageResource(1, 1, 8, 8, nullptr, false), 0, 0, true, false); };
    return new CastMemberCursor(cast, square(), hot, square(), hot, square(), hot, 0, 0, 0, 0, 0, 0);
}

}  // namespace Kv::Test
