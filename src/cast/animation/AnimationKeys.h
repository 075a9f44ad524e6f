#pragma once

#include <span>
#include <string>
#include <string_view>

class ConfigFile;
class Debug;

namespace Kv {

/// While `by`'s debug-var flag is on, reports each key of `section` in `config` itself that no pattern of `known`
/// matches, as `ReportUnknownKeys` does. A key that names a define of the config's "Defines" section is known too: a
/// section assigns that define.
void ReportUnknownAnimationKeys(const Debug& by, const ConfigFile& config, const std::u16string& section,
                                std::span<const std::u16string_view> known);

}  // namespace Kv
