#pragma once

#include <span>
#include <string_view>

namespace Kv {

/// The keys that one reader of a section reads, as patterns that match a key whole; in a pattern "%d" stands for one
/// or more decimal digits. A reader keeps its table next to it.
using KeyTable = std::span<const std::u16string_view>;

}  // namespace Kv
