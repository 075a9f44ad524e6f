#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Encoding.h"

// Where and how configuration files are stored. Names are relative to the game's folder and to the data folder.
namespace Kv {

inline std::u16string TwinName(const std::u16string& name) {
    return name + u'e';
}

inline std::u16string BackupName(const std::u16string& name) {
    return name + u'b';
}

/// Every file that a configuration file of that name may leave: itself, its twin, and the backup of each.
inline std::vector<std::u16string> StoredNames(const std::u16string& name) {
    return {name, TwinName(name), BackupName(name), BackupName(TwinName(name))};
}

/// The encoding in which `StoreLines` writes the lines: ANSI unless `encoding` names another, and UTF-8 where ANSI
/// would not read back.
Encoding StoredEncoding(const std::vector<std::u16string>& lines, Encoding encoding);
/// Makes the lines the content of that file in the data folder, or else leaves it as it was.
bool StoreLines(const std::u16string& name, const std::vector<std::u16string>& lines, Encoding encoding);
/// Whether a line, stored anywhere but first in a file of that encoding, reads back as itself: one line, and the same.
bool ReadsBackAsItself(std::u16string_view line, Encoding encoding);

}  // namespace Kv
