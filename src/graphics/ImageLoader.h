#pragma once

#include <string>

#include "graphics/SdlSurface.h"

// Any thread may load images; they are decoded one at a time. A failure gives null and is not logged.

namespace Kv {

/// Decodes exactly the file `path`.
SurfacePtr DecodeImageFile(const std::u16string& path);

/// Asks the application for a movie or an address; failing that, decodes the file or its scrambled twin.
SurfacePtr LoadImageSurface(const std::u16string& path);

}  // namespace Kv
