/*
 * Tells where a section's values come from or would belong, lists the keys that nothing has read,
 * and bounds pixel numbers.
 */
#include "foundation/Section.h"

#include <algorithm>

#include "foundation/ConfigEntries.h"

namespace Kv {

std::vector<std::u16string> Section::UnreadKeys() const {
    std::vector<std::u16string> keys;
    for (const ConfigEntries::Entry& entry : _config._entries->InSection(_name)) {
        if (!entry.read) keys.emplace_back(entry.key);
    }
    return keys;
}

Named Section::Name(const std::u16string& key, const std::u16string& fallback) const {
    const bool namesNoFile = fallback.empty() || fallback == ConfigFile::kNoDefault;
    return {Text(key, fallback), namesNoFile ? PlaceOf(key) : OriginOf(key)};
}

Origin Section::PlaceOf(const std::u16string& key) const {
    Origin place = OriginOf(key);
    // An empty key in the origin means that no file holds it.
    if (place.key.empty()) place = {_config._fileName, _name, key, true};
    return place;
}

int Section::Limited(int pixels) {
    // 40000 becomes 32767, and -40000 becomes -32767.
    return std::clamp(pixels, -kMostPixels, kMostPixels);
}

}  // namespace Kv
