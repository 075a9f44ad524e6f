#include "cast/RegistrySheet.h"

#include "foundation/Misses.h"
#include "graphics/ImageResources.h"

namespace Kv {

ImageResource* RegistrySheet(const std::u16string& key) {
    const NamedAt registry({});
    return ImageResources::Get(key);
}

}  // namespace Kv
