#include "cast/animation/AnimationKeys.h"

#include <algorithm>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "foundation/Misses.h"

namespace Kv {

void ReportUnknownAnimationKeys(const Debug& by, const ConfigFile& config, const std::u16string& section,
                                std::span<const std::u16string_view> known) {
    if (!by.GetDebugVarFlag()) return;

    const std::vector<std::u16string> defines = config.GetKeysInSection(u"Defines");
    for (const std::u16string& key : config.GetKeysInSection(section)) {
        const bool isKnown =
            std::ranges::find(defines, key) != defines.end() ||
            std::ranges::any_of(known, [&](std::u16string_view pattern) { return MatchesKey(pattern, key); });
        if (!isKnown) ReportUnknown(by, u"key", key, {config.Where(section, key).file, section, u""});
    }
}

}  // namespace Kv
