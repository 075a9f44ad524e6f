#include "media/SWFHelper.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "foundation/ConfigFile.h"
#include "foundation/Numbers.h"
#include "foundation/Utf.h"
#include "graphics/SdlSurface.h"
#include "media/FlashPlayerControl.h"
#include "media/MovieCalls.h"
#include "media/MovieWindow.h"

namespace {

constexpr size_t kSchemeLength = std::u16string_view(u"renderswf://").size();
constexpr int kDefaultWidth = 80;
constexpr int kDefaultHeight = 60;

constexpr int kBytesPerPixel = 4;
/// SDL keeps the length of a row in bytes, and the height of a rectangle, in 16 bits.
constexpr int64_t kMaxWidth = UINT16_MAX / kBytesPerPixel;
constexpr int64_t kMaxHeight = UINT16_MAX;

/// What follows the first `label` anywhere in `text`, up to the next "&".
std::optional<std::u16string> TextAfter(std::u16string_view text, std::u16string_view label) {
    const size_t at = text.find(label);
    if (at == std::u16string_view::npos) return std::nullopt;

    text.remove_prefix(at + label.size());
    return std::u16string(text.substr(0, text.find(u'&')));
}

int PositiveAfter(std::u16string_view text, std::u16string_view label, int fallback) {
    const int number = Kv::ParseInt(TextAfter(text, label).value_or(u""));
    return number > 0 ? number : fallback;
}

std::u16string ParametersOf(std::u16string_view query) {
    const std::optional<std::u16string> file = TextAfter(query, u"cfg=");
    if (!file) return std::u16string(query);
    ConfigFile config(*file);
    return Kv::FlashVariablesOf(config, TextAfter(query, u"section=").value_or(u"variables"));
}

struct Request {
    explicit Request(std::u16string_view path) {
        path.remove_prefix(std::min(kSchemeLength, path.size()));
        const size_t mark = path.find(u'?');
        movie = path.substr(0, mark);
        parameters = ParametersOf(mark == std::u16string_view::npos ? u"cfg=cfg/renderswf.cfg" : path.substr(mark + 1));

        width = PositiveAfter(parameters, u"width=", kDefaultWidth);
        height = PositiveAfter(parameters, u"height=", kDefaultHeight);
        frames = PositiveAfter(parameters, u"frames=", 1);
        play = parameters.find(u"play=true") != std::u16string::npos;
        function = TextAfter(parameters, u"call=").value_or(u"");
    }

    std::u16string movie, parameters, function;
    int width, height, frames;
    bool play;
};

bool FitsInRow(const Request& request, int frames) {
    return int64_t{frames} * request.width <= kMaxWidth;
}

Kv::SurfacePtr CreateStrip(const Request& request, int frames) {
    const bool inRow = FitsInRow(request, frames);
    const int64_t width = int64_t{request.width} * (inRow ? frames : 1);
    const int64_t height = int64_t{request.height} * (inRow ? 1 : frames);
    if (width > kMaxWidth || height > kMaxHeight || width * height * kBytesPerPixel > INT_MAX) return nullptr;
    return Kv::CreateSurface(static_cast<int>(width), static_cast<int>(height), Kv::kArgb32);
}

void LoadMovie(const Kv::Movie& movie, const Request& request, const Kv::Origin& namedAt) {
    if (!movie.Put(FPCM_PUT_FLASHVARS, Kv::ToLatin1(request.parameters).c_str())) {
        Debug::DebugUnnamed(1, u"Failed to send parameters to the SWFHelperLoadAsSDLSurface - %s", request.parameters);
    }
    if (!movie.Put(FPCM_PUT_WMODE, "Transparent")) Debug::DebugUnnamed(1, u"FPCM_PUT_WMODE - failed?");
    movie.Load(request.movie, namedAt);
    movie.Put(KV_MOVIE_SET_DETAIL, KV_DETAIL_HIGH);
    if (!movie.Put(FPCM_PUT_ALLOWSCRIPTACCESS, "always")) {
        Debug::DebugUnnamed(1, u"FPCM_PUT_ALLOWSCRIPTACCESS - failed?");
    }
}

Kv::MovieBitmap RenderFrame(const Kv::Movie& movie, const Request& request, int frame, int frames) {
    const std::string variables = Kv::ToLatin1(Kv::Format(u"frame=%d&frames=%d", frame, frames));
    if (!movie.Put(FPCM_PUT_FLASHVARS, variables.c_str())) Debug::DebugUnnamed(1, u"FPCM_PUT_FLASHVARS - failed?");
    if (!movie.Put(FPCM_GOTOFRAME, frame)) Debug::DebugUnnamed(2, u"FPCM_GOTOFRAME - failed?");
    if (!request.function.empty()) CallFlashFunctionBSTR(movie.Handle(), request.function, 0);
    return movie.FetchBitmap();
}

}  // namespace

SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& path, const Kv::Origin& namedAt) {
    if (!IsFlashPlayerControlLoaded()) return nullptr;

    const Request request(path);
    Kv::MovieWindow window;
    if (request.width > kMaxWidth || request.height > kMaxHeight) return nullptr;
    if (!window.Open(0, 0, request.width, request.height)) return nullptr;

    const Kv::Movie movie = window.GetMovie();
    LoadMovie(movie, request, namedAt);
    const int reported = movie.Get(KV_MOVIE_GET_FRAME_COUNT).value_or(0);
    const int frames = reported > 1 ? reported : request.frames;
    Kv::SurfacePtr strip = CreateStrip(request, frames);
    if (!strip) return nullptr;

    if (request.play) movie.Play();
    const bool inRow = FitsInRow(request, frames);
    for (int frame = 0; frame < frames; ++frame) {
        const Kv::MovieBitmap bitmap = RenderFrame(movie, request, frame, frames);
        bitmap.Picture().CopyTo(strip.get(), inRow ? frame * request.width : 0, inRow ? 0 : frame * request.height,
                                {0, 0, request.width, request.height});
    }
    return strip.release();
}
