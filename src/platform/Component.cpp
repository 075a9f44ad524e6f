#include "platform/Component.h"

#include <dlfcn.h>

#include <utility>

#include "platform/FileSystem.h"

namespace Kv::Platform {

bool Component::Load(const std::string& baseName) {
    if (_library) return true;

    // With a folder in its name, it is not searched for anywhere else.
    _library = dlopen(("./" + MatchCase(baseName + ".so")).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_library) return false;

    for (const Slot& slot : _slots) {
        *slot.address = dlsym(_library, slot.name);
        if (!*slot.address && slot.need == Required) {
            Unload();
            return false;
        }
    }
    return true;
}

void Component::Unload() {
    for (const Slot& slot : _slots) *slot.address = nullptr;
    if (_library) dlclose(std::exchange(_library, nullptr));
}

}  // namespace Kv::Platform
