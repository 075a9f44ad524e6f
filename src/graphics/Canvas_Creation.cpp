/*
 * Makes canvases and surfaces, either blank from a size and a pixel layout or loaded from an image
 * file and, where needed, converted. A format argument goes through `LayoutFor`, which settles on
 * per-pixel alpha, the given format, the default, the screen's format or plain RGB, in that order.
 * The default format sits behind one recursive mutex, which `LockAll` exposes, so a thread can
 * hold it across several calls and still create canvases. Surfaces travel in owning pointers until
 * the last step releases them to a canvas or a caller.
 */
#include <mutex>
#include <optional>

#include "foundation/Misses.h"
#include "graphics/Canvas.h"
#include "graphics/DropShadow.h"
#include "graphics/ImageLoader.h"
#include "graphics/Loaders.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

// Recursive because `CreateRGBCompatible`, or a thread inside `LockAll`, already holds it when
// `LayoutFor` locks it again. A plain mutex would deadlock there.
std::recursive_mutex screenMutex;

/// Guarded by the screen mutex.
struct {
    // Kept only to be handed back by `GetDefaultPixelFormat`. Creation uses the copied `layout`,
    // so it does not read through this pointer later.
    SDL_PixelFormat* asGiven = nullptr;
    std::optional<Kv::PixelLayout> layout;
    // The first non-null default. Later calls to `SetDefaultPixelFormat` leave it alone; a
    // `BitsPerPixel` of 0 means that none has been set yet.
    SDL_PixelFormat first{};
} defaultFormat;

std::optional<Kv::PixelLayout> DefaultLayout() {
    const std::lock_guard lock(screenMutex);
    return defaultFormat.layout;
}

Kv::PixelLayout LayoutFor(const SDL_PixelFormat* format) {
    // Compared by address, before anything reads through `format`.
    if (format == Canvas::kPerPixelFormat) return Kv::kArgb32;

    // Covers the reads through `format` and the screen surface, so that a thread inside `LockAll`
    // can replace them without another thread reading them halfway.
    const std::lock_guard lock(screenMutex);
    if (format) return Kv::PixelLayout::Of(*format);
    if (defaultFormat.layout) return *defaultFormat.layout;
    const SDL_Surface* screen = SDL_VideoWrapper::SDL_GetVideoSurface();
    return screen ? Kv::PixelLayout::Of(*screen->format) : Kv::kRgb32;
}

/// Logs a file that did not load. `namedAt` is where a configuration named it.
void ReportFailedLoad(const std::u16string& file, const Kv::Attempt& tried, const Kv::Origin& namedAt = {}) {
    Debug(u"Canvas").DebugErrorAlways(-1, u"Surface is null!! %s", Kv::FailedFile(file, tried, namedAt));
}

// The loaders below leave a failure to their callers to report, with what they `tried`.

Kv::SurfacePtr LoadPerPixel(const Kv::Named& file, Kv::Attempt& tried) {
    Kv::SurfacePtr loaded = Kv::LoadImageSurface(file.text, &tried, file.origin);
    // A 32-bit image is passed on without a copy; other depths are converted, so the result has 32
    // bits either way.
    if (loaded && loaded->format->BitsPerPixel != 32) return Kv::ConvertToArgb(loaded.get());
    return loaded;
}

Kv::SurfacePtr LoadCompatible(const Kv::Named& file, const SDL_PixelFormat* format, Kv::Attempt& tried) {
    if (format == Canvas::kPerPixelFormat) return LoadPerPixel(file, tried);

    // Read first: a mode switch may free `format` while the file is being decoded.
    const Kv::PixelLayout layout = LayoutFor(format);
    const Kv::SurfacePtr loaded = Kv::LoadImageSurface(file.text, &tried, file.origin);
    if (!loaded) return nullptr;

    // The blit does the conversion: SDL translates from the file's pixel format to that of the new
    // surface.
    Kv::SurfacePtr converted = Kv::CreateSurface(loaded->w, loaded->h, layout);
    SDL_VideoWrapper::SDL_UpperBlit(loaded.get(), nullptr, converted.get(), nullptr);
    return converted;
}

Canvas* NamedCanvas(SDL_Surface* surface, const char16_t* name) {
    auto* canvas = new Canvas(surface);
    canvas->SetName(name);
    return canvas;
}

}  // namespace

namespace Kv {

// With neither a format nor a default, the image keeps the layout it was loaded with. `tried` is
// cleared on success and for an empty name, so what it holds afterwards describes a real failure.
SurfacePtr LoadCanvasSurface(const Named& file, const SDL_PixelFormat* format, Attempt& tried) {
    tried = {};
    if (file.text.empty()) return nullptr;

    SurfacePtr surface = !format && !DefaultLayout() ? LoadImageSurface(file.text, &tried, file.origin)
                                                     : LoadCompatible(file, format, tried);
    if (surface) tried = {};
    return surface;
}

SurfacePtr LoadCanvasSurface(const Named& file, const SDL_PixelFormat* format) {
    Attempt tried;
    SurfacePtr surface = LoadCanvasSurface(file, format, tried);
    // An empty name means that no image was wanted, so the null result is not logged.
    if (!surface && !file.text.empty()) ReportFailedLoad(file.text, tried, file.origin);
    return surface;
}

}  // namespace Kv

Canvas::Canvas(SDL_Surface* surface) {
    Canvas::Init(surface);
}

Canvas::Canvas(int w, int h, const SDL_PixelFormat* format)
    : Canvas(Kv::CreateSurface(w, h, LayoutFor(format)).release()) {}

Canvas::Canvas(const std::u16string& file, const SDL_PixelFormat* format) {
    Canvas::Init(Kv::LoadCanvasSurface({file, {}}, format).release());
}

Canvas* Canvas::CreateRGB(Uint32 flags, int w, int h, int bitsPerPixel, Uint32 rmask, Uint32 gmask, Uint32 bmask,
                          Uint32 amask) {
    Canvas* canvas = NamedCanvas(nullptr, u"Canvas::CreateRGB");
    canvas->SetSurface(Kv::CreateSurface(w, h, {bitsPerPixel, rmask, gmask, bmask, amask}, flags).release());
    return canvas;
}

Canvas* Canvas::CreateRGBCompatible(Uint32 flags, int w, int h, const SDL_PixelFormat* format) {
    // Held throughout: SDL consults the screen when the flags ask for a hardware surface.
    const std::lock_guard lock(screenMutex);
    const Kv::PixelLayout layout = LayoutFor(format);
    return CreateRGB(flags, w, h, layout.bitsPerPixel, layout.red, layout.green, layout.blue, layout.alpha);
}

// Decodes without converting to the default format. A failure gives null, not a canvas without a
// surface as the file constructor can.
Canvas* Canvas::LoadImg(const std::u16string& file) {
    Kv::Attempt tried;
    SDL_Surface* surface = Kv::DecodeImageFile(file, &tried).release();
    if (!surface) ReportFailedLoad(file, tried);
    return surface ? NamedCanvas(surface, u"Canvas::LoadImg") : nullptr;
}

Canvas* Canvas::LoadImgCompatible(const std::u16string& file, const SDL_PixelFormat* format) {
    SDL_Surface* surface = LoadImgCompatibleToSurface(file, format);
    return surface ? NamedCanvas(surface, u"Canvas::LoadImgCompatible") : nullptr;
}

SDL_Surface* Canvas::LoadImgToSurface(const std::u16string& file) {
    return Kv::LoadImageSurface(file).release();
}

// Unlike `LoadCanvasSurface`, this converts even when there is neither a format nor a default; the
// target is then the screen's layout or `kRgb32`.
SDL_Surface* Canvas::LoadImgCompatibleToSurface(const std::u16string& file, const SDL_PixelFormat* format) {
    Kv::Attempt tried;
    Kv::SurfacePtr surface = LoadCompatible({file, {}}, format, tried);
    if (!surface) ReportFailedLoad(file, tried);
    return surface.release();
}

// Null clears the default but not `first`: after setting A, then B, then null, `layout` is empty
// and `first` still holds A.
void Canvas::SetDefaultPixelFormat(SDL_PixelFormat* format) {
    const std::lock_guard lock(screenMutex);
    defaultFormat.asGiven = format;
    defaultFormat.layout.reset();
    if (!format) return;

    defaultFormat.layout = Kv::PixelLayout::Of(*format);
    if (defaultFormat.first.BitsPerPixel == 0) defaultFormat.first = *format;
}

SDL_PixelFormat* Canvas::GetDefaultPixelFormat() {
    const std::lock_guard lock(screenMutex);
    return defaultFormat.asGiven;
}

// Never null, but the format has the depth of the first default, or 0 before there was one.
// `Get32Surface` therefore checks the depth before using it.
SDL_PixelFormat* Canvas::Get32PixelFormat() {
    return &defaultFormat.first;
}

// Needs a matching `UnlockAll` on the same thread. Calls nest, and other threads wait until the
// last one is undone.
void Canvas::LockAll() {
    screenMutex.lock();
}

void Canvas::UnlockAll() {
    screenMutex.unlock();
}
