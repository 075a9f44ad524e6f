/*
 * Reports names in a configuration that nothing would recognise, so that a misspelt key or sound
 * can be found. Both checks return at once unless the debug flag of `by` is set, so they cost
 * little otherwise.
 */
#include "dialogs/KnownKeys.h"

#include <algorithm>

#include "audio/Sound.h"
#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "foundation/Misses.h"

namespace Kv {

void ReportKeysNotIn(const Debug& by, const ConfigFile& config, const std::u16string& section,
                     std::span<const KeyTable> tables) {
    if (!by.GetDebugVarFlag()) return;

    const auto isKnown = [&](const std::u16string& key) {
        // One matching pattern in any table is enough. With no tables at all, every key of the
        // section is reported.
        return std::ranges::any_of(tables, [&](KeyTable table) {
            return std::ranges::any_of(table, [&](std::u16string_view pattern) { return MatchesKey(pattern, key); });
        });
    };
    for (const std::u16string& key : config.GetKeysInSection(section)) {
        // The key is the file's own, so the file named is this one.
        if (!isKnown(key)) ReportUnknown(by, u"key", key, {config.Where(section, key).file, section, u""});
    }
}

void ReportUnknownSound(const Debug& by, ConfigFile& config, const std::u16string& section, const std::u16string& key,
                        std::u16string_view none) {
    if (!by.GetDebugVarFlag()) return;

    const std::u16string name = config.Value(section, key, u"").Text();
    // An empty name and `none` both stand for no sound, so they are sorted out before a sound is
    // looked up.
    if (name.empty() || name == none || Sound::GetSound(name)) return;
    ReportUnknown(by, u"sound name", name, config.Where(section, key));
}

}  // namespace Kv
