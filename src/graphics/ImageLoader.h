#pragma once

#include <string>

#include "foundation/Origin.h"
#include "graphics/SdlSurface.h"

// Any thread may load images; they are decoded one at a time. A failure gives null and is not logged here.

namespace Kv {

struct Attempt;

/// Decodes exactly the file `path`. When `tried` is given, it receives that path and, when the file gives nothing,
/// the decoder's reason, for `Kv::FailedFile`.
SurfacePtr DecodeImageFile(const std::u16string& path, Attempt* tried = nullptr);

/// Asks the application for a movie or an address; failing that, decodes the file or its scrambled twin. When
/// `tried` is given, it receives the path of the file that was handed to the system and, when that gave nothing, the
/// decoder's reason. `namedAt`, where a configuration named the path, goes with a movie to the application.
SurfacePtr LoadImageSurface(const std::u16string& path, Attempt* tried = nullptr, const Origin& namedAt = {});

}  // namespace Kv
