#include "support/EntryNames.h"

#include <map>

#include "foundation/ConfigFile.h"

namespace Kv::Test {

std::vector<EntryName> EntryNames(const ConfigFile& config) {
    struct Keys {
        std::vector<std::u16string> all;
        size_t next = 0;
    };
    std::map<std::u16string, Keys> sections;
    std::vector<EntryName> names;
    // The section listing names an entry's section once for each entry; its keys come in the same order.
    for (const std::u16string& section : config.GetSectionsThatStartWith(u"")) {
        auto [keys, first] = sections.try_emplace(section);
        if (first) keys->second.all = config.GetKeysInSection(section);
        names.emplace_back(section, keys->second.all.at(keys->second.next++));
    }
    return names;
}

}  // namespace Kv::Test
