#pragma once

#include <string>
#include <string_view>

#include "foundation/Origin.h"

namespace Kv {

/// For a script that the ad component is to run.
inline constexpr char16_t kAdScriptNotFound[] = u"Ad script not found - %s";

/// The components that load movies and ad scripts report no failure, so a file that is not there to read is logged
/// before it is handed to them: as an error line of `text`, a format with one "%s" for the file as the game named it
/// and the path tried, and `namedAt`, where a configuration named it.
void ReportIfMissing(std::u16string_view text, const std::u16string& name, const std::string& path,
                     const Origin& namedAt = {});

}  // namespace Kv
