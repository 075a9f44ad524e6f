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

int Section::Limited(int pixels) {
    return std::clamp(pixels, -kMostPixels, kMostPixels);
}

}  // namespace Kv
