#include "platform/Component.h"

#include <dlfcn.h>

#include <algorithm>
#include <utility>

#include "platform/FileSystem.h"

namespace Kv::Platform {

bool Component::Load(const std::string& baseName) {
    if (_library) return true;

    // With a folder in its name, it is not searched for anywhere else.
    _library = dlopen(("./" + MatchCase(baseName + ".so")).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_library) return false;

    for (const Slot& slot : _slots) *slot.address = dlsym(_library, slot.name);
    const bool complete =
        std::ranges::none_of(_slots, [](const Slot& slot) { return !*slot.address && slot.need == Required; });
    if (!complete) Unload();
    return complete;
}

void Component::Unload() {
    for (const Slot& slot : _slots) *slot.address = nullptr;
    if (_library) dlclose(std::exchange(_library, nullptr));
}

}  // namespace Kv::Platform
