#pragma once

#include <string>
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

/// Makes the lines the content of that file in the data folder, or else leaves it as it was. They are written as ANSI
/// unless `encoding` names another, and as UTF-8 where ANSI would not read back.
bool StoreLines(const std::u16string& name, const std::vector<std::u16string>& lines, Encoding encoding);

}  // namespace Kv
