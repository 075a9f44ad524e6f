#include "graphics/ImageLoader.h"

#include <SDL_image.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "foundation/Debug.h"
#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/InputFile.h"
#include "foundation/Misses.h"
#include "foundation/StringUtils.h"
#include "graphics/InstalledGraphicsHost.h"

namespace Kv {
namespace {

constexpr std::u16string_view kMovieScheme = u"renderswf://";
constexpr char16_t kTwinSuffix = u'e';

std::mutex decoderMutex;

/// What `tried` says that the file was to be read as.
constexpr std::u16string_view kPicture = u"a picture";

/// The extension of `path` tells the formats that have no signature. Call it under the decoder lock. The decoder's
/// reason for a failure is taken at once, for SDL keeps only each thread's last error.
SurfacePtr Decode(std::string_view bytes, const std::u16string& path, Attempt* tried) {
    SDL_ClearError();
    SurfacePtr surface;
    if (!bytes.empty()) {
        const size_t dot = path.rfind(u'.');
        std::string type = dot == std::u16string::npos ? "" : Debug::WS2S(path.substr(dot + 1));
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        surface.reset(IMG_LoadTyped_RW(stream, /*freesrc=*/1, type.empty() ? nullptr : type.data()));
    }
    if (!surface && tried) tried->reason = IMG_GetError();
    return surface;
}

// A file is read under the decoder lock as well: one image at a time is loaded.

SurfacePtr DecodeTwin(const std::u16string& path, Attempt* tried) {
    if (tried) *tried = {path + kTwinSuffix, kPicture, {}};
    const std::lock_guard lock(decoderMutex);
    InputFile twin(path + kTwinSuffix, Encryption::Scrambled, OpenMode::Raw);
    char* data = nullptr;
    const int size = twin.Open() ? twin.LoadData(data) : 0;
    const std::unique_ptr<char[]> owner(data);
    return Decode({data, static_cast<size_t>(std::max(size, 0))}, path, tried);
}

SurfacePtr LoadFromHost(const std::u16string& path, const Origin& namedAt) {
    GraphicsHost& host = CurrentGraphicsHost();
    if (path.find(kMovieScheme) != std::u16string::npos) return SurfacePtr(host.RenderMovieSurface(path, namedAt));
    return SurfacePtr(host.IsValidForLoadURI(path) ? host.LoadURIAsSDLSurface(path) : nullptr);
}

}  // namespace

SurfacePtr DecodeImageFile(const std::u16string& path, Attempt* tried) {
    if (tried) *tried = {path, kPicture, {}};
    const std::lock_guard lock(decoderMutex);
    return Decode(ReadWholeFile(path).value_or(""), path, tried);
}

SurfacePtr LoadImageSurface(const std::u16string& path, Attempt* tried, const Origin& namedAt) {
    if (SurfacePtr surface = LoadFromHost(path, namedAt)) return surface;

    const std::u16string file = StringUtils::Trim(path);
    return File::Exists(file + kTwinSuffix) ? DecodeTwin(file, tried) : DecodeImageFile(file, tried);
}

}  // namespace Kv
