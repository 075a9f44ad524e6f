/*
 * Finds out by dynamic_cast whether a configuration shares sections; one that does not gets an
 * empty list.
 */
#include "dialogs/SharedSections.h"

#include "foundation/ConfigFile.h"

namespace Kv {

std::vector<KeyTable> OwnerKeys(const ConfigFile& config, const std::u16string& section) {
    const auto* shared = dynamic_cast<const SharedSections*>(&config);
    return shared ? shared->OwnerKeys(section) : std::vector<KeyTable>{};
}

}  // namespace Kv
