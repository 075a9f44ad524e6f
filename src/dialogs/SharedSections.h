#pragma once

#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/KeyTable.h"

class ConfigFile;

namespace Kv {

/// A configuration whose owner reads sections of its own that its layout may also list as controls, as the layouts of
/// the ready-made dialogs do. A dialog that adds such a section as a control checks its keys once, against what the
/// control and the owner read, so that neither reader names the other's keys as unknown.
class SharedSections {
public:
    /// The tables of the keys that the owner reads of `section`, when its layout lists it as a control; else empty.
    virtual std::vector<KeyTable> OwnerKeys(const std::u16string& section) const = 0;

protected:
    ~SharedSections() = default;
};

/// `config`'s `OwnerKeys(section)` when it is a `SharedSections`; else empty.
std::vector<KeyTable> OwnerKeys(const ConfigFile& config, const std::u16string& section);

}  // namespace Kv
