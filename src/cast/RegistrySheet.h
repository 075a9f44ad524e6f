#pragma once

#include <string>

class ImageResource;

namespace Kv {

/// `ImageResources::Get(key)`. Whoever named the sheet, its file is named by the image registry's own configuration,
/// so a failed load of it is not said to be named where the caller's `NamedAt` says.
ImageResource* RegistrySheet(const std::u16string& key);

}  // namespace Kv
