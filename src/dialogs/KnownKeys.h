#pragma once

#include <string_view>

#include "foundation/Misses.h"

namespace Kv {

/// The keys that `ConfigFile::GetFont` reads of a section.
inline constexpr std::u16string_view kFontKeys[] = {u"RegisteredFont", u"font", u"fontsize", u"fontstyle"};

}  // namespace Kv
