#pragma once

#include <string>
#include <utility>
#include <vector>

class ConfigFile;

namespace Kv::Test {

using EntryName = std::pair<std::u16string, std::u16string>;

/// The section and key of each of the file's own entries, in the file's order, as its listings of sections and of keys
/// give them. Throws `std::out_of_range` when the two listings disagree.
std::vector<EntryName> EntryNames(const ConfigFile& config);

}  // namespace Kv::Test
