#pragma once

#include <span>
#include <string>
#include <string_view>

class ConfigFile;
class Debug;

namespace Kv {

/// The keys that one reader of a section reads, as the patterns of `MatchesKey`. A reader keeps its table next to it.
using KeyTable = std::span<const std::u16string_view>;

/// The keys that `ConfigFile::GetFont` reads of a section.
inline constexpr std::u16string_view kFontKeys[] = {u"RegisteredFont", u"font", u"fontsize", u"fontstyle"};

/// As `ReportUnknownKeys`, for a section that several readers share: while `by`'s debug-var flag is on, reports each
/// key of `section` that no pattern of any of `tables` matches.
void ReportKeysNotIn(const Debug& by, const ConfigFile& config, const std::u16string& section,
                     std::span<const KeyTable> tables);

/// While `by`'s debug-var flag is on, reports the sound that `key` of `section` names when no registered sound has
/// that name. An empty value, or one equal to `none`, names no sound.
void ReportUnknownSound(const Debug& by, ConfigFile& config, const std::u16string& section, const std::u16string& key,
                        std::u16string_view none = {});

}  // namespace Kv
