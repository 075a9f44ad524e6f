#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "foundation/Section.h"
#include "graphics/SdlSurface.h"

class Font;
class Image;
class ImageResource;

// The library's loaders of images and fonts whose files a configuration names. Each is handed the name with where it
// was named, and logs a file that does not load as the public class does, with that origin. Any thread may call them.

namespace Kv {

/// The surface of `Canvas(file.text, format)`. A file that does not load is logged.
SurfacePtr LoadCanvasSurface(const Named& file, const SDL_PixelFormat* format);
/// The same, but a file that does not load is for the caller to log: `tried` becomes the path that was handed to the
/// system. It stays empty when the file loaded, or when there was no name to try.
SurfacePtr LoadCanvasSurface(const Named& file, const SDL_PixelFormat* format, std::u16string& tried);

/// The sheet of `ImageResource(file.text, columns, rows, format, hasTransparency, useRLE)`.
std::unique_ptr<ImageResource> LoadSheet(const Named& file, int columns, int rows, SDL_PixelFormat* format,
                                         bool hasTransparency, bool useRLE);
/// The same, leaving a file that does not load to the caller, with the path that it `tried`, as above.
std::unique_ptr<ImageResource> LoadSheet(const Named& file, int columns, int rows, SDL_PixelFormat* format,
                                         bool hasTransparency, bool useRLE, std::u16string& tried);

/// The image of `Image(file.text, format)`.
std::unique_ptr<Image> LoadImage(const Named& file, SDL_PixelFormat* format);

/// The font of `Font(file.text, size, style)`.
std::unique_ptr<Font> LoadFont(const Named& file, int size, int style);

}  // namespace Kv
