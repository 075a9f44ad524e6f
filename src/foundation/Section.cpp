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
    Named named{Text(key, fallback), OriginOf(key)};
    const bool namesNoFile = fallback.empty() || fallback == ConfigFile::kNoDefault;
    if (named.origin.key.empty() && namesNoFile) named.origin = {_config._fileName, _name, key, true};
    return named;
}

int Section::Limited(int pixels) {
    return std::clamp(pixels, -kMostPixels, kMostPixels);
}

}  // namespace Kv
