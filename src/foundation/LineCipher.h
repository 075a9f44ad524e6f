#pragma once

#include <string>
#include <string_view>

// The cipher of configuration files. It keeps players from reading and editing them, and is no protection beyond that.
namespace Kv {

/// The result holds no line break, and no unit above 255 that `line` does not hold.
std::u16string EncipherLine(std::u16string_view line, int lineNumber);
std::u16string DecipherLine(std::u16string_view line, int lineNumber);

}  // namespace Kv
