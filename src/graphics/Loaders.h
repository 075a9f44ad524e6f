#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "foundation/Section.h"
#include "graphics/SdlSurface.h"

class Font;
class Image;
class ImageResource;
class TextSurface;

// The library's loaders of images and fonts whose files a configuration names. Each is handed the name with where it
// was named, and logs a file that does not load as the public class does, with that origin. Any thread may call them.
// Beside them, the maker of a text whose font a configuration should have named, which logs a text without a font
// with that origin.

namespace Kv {

struct Attempt;

/// The surface of `Canvas(file.text, format)`. A file that does not load is logged.
SurfacePtr LoadCanvasSurface(const Named& file, const SDL_PixelFormat* format);
/// The same, but a file that does not load is for the caller to log with `Kv::FailedFile`: `tried` becomes what was
/// handed to the system, and the decoder's reason. Its path stays empty when the file loaded, or when there was no name
/// to try.
SurfacePtr LoadCanvasSurface(const Named& file, const SDL_PixelFormat* format, Attempt& tried);

/// The sheet of `ImageResource(file.text, columns, rows, format, hasTransparency, useRLE)`.
std::unique_ptr<ImageResource> LoadSheet(const Named& file, int columns, int rows, SDL_PixelFormat* format,
                                         bool hasTransparency, bool useRLE);
/// The same, leaving a file that does not load to the caller, with what it `tried`, as above.
std::unique_ptr<ImageResource> LoadSheet(const Named& file, int columns, int rows, SDL_PixelFormat* format,
                                         bool hasTransparency, bool useRLE, Attempt& tried);

/// The image of `Image(file.text, format)`.
std::unique_ptr<Image> LoadImage(const Named& file, SDL_PixelFormat* format);

/// The font of `Font(file.text, size, style)`.
std::unique_ptr<Font> LoadFont(const Named& file, int size, int style);

/// `TextSurface(text, font, color, alpha, 0)` of a text whose font a configuration should have named at `fontFrom`.
/// Without a font, its line names that origin in place of saying only "the text was given no font".
std::unique_ptr<TextSurface> RenderText(const std::u16string& text, Font* font, const Color& color, int alpha,
                                        const Origin& fontFrom);

}  // namespace Kv
