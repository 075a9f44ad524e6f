/*
 * Lets tests write and read pictures as rows of letters, one letter per pixel. `MakeSurface` turns
 * letters into pixels and `PictureOf` turns pixels into letters, both by way of `kLetters`;
 * writing uses the exact colours, while reading accepts near ones. `ScreenFixture` opens a video
 * mode and makes its pixel format the default for canvases, and its destructor drops both before
 * it quits SDL.
 */
#include "support/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "graphics/SDL_VideoWrapper.h"
#include "support/Paths.h"

namespace Kv::Test {
namespace {

constexpr std::pair<char, uint32_t> kLetters[] = {{'R', kRed},     {'G', kGreen},  {'B', kBlue},  {'C', kCyan},
                                                  {'M', kMagenta}, {'Y', kYellow}, {'W', kWhite}, {'K', kBlack}};
// A 5-bit channel that turns 255 into 248 is off by 7 and still gets its letter.
constexpr int kLetterTolerance = 12;

uint32_t RgbOf(const Color& color) {
    return color.r << 16 | color.g << 8 | color.b;
}

int Distance(uint32_t a, uint32_t b) {
    // The result is the largest difference in one channel, not a sum: 0xFF0000 and 0xF80A00 are 10
    // apart. The channels become signed before the subtraction, which would otherwise wrap around.
    int distance = 0;
    for (const int shift : {0, 8, 16}) {
        distance =
            std::max(distance, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    }
    return distance;
}

char LetterOf(const Color& color) {
    // Alpha 0 wins over any colour. A half-transparent pixel gets the same letter as an opaque
    // one.
    if (color.a == 0) return '.';
    for (const auto& [letter, rgb] : kLetters) {
        if (Distance(rgb, RgbOf(color)) <= kLetterTolerance) return letter;
    }
    return '?';
}

Color ColorOf(char letter) {
    if (letter == '.') return {0, 0, 0, 0};
    for (const auto& [known, rgb] : kLetters) {
        if (known == letter) return Color(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
    }
    // '?' ends up here too, so a picture read with unknown colours cannot be made into a surface
    // again.
    throw std::invalid_argument(std::string("no colour has the letter ") + letter);
}

Color CheckedPixel(SDL_Surface* surface, int x, int y) {
    // The failure is recorded without ending the test, so a region that reaches past the edge
    // reports each pixel outside.
    if (!surface || !HasPixel(*surface, x, y)) ADD_FAILURE() << "there is no pixel at " << x << ", " << y;
    return Canvas::GetPixel(surface, x, y);
}

// The listener's stream would stay in hexadecimal, hence the `std::dec` at the end of the message.
MATCHER_P2(WithinOf, rgb, tolerance,
           (testing::Message() << "is within " << tolerance << " of #" << std::hex << rgb).GetString()) {
    *result_listener << "which is #" << std::hex << arg << std::dec;
    return Distance(arg, rgb) <= tolerance;
}

}  // namespace

uint32_t RgbAt(SDL_Surface* surface, int x, int y) {
    return RgbOf(CheckedPixel(surface, x, y));
}

uint32_t RgbAt(const Canvas& canvas, int x, int y) {
    return RgbAt(canvas.GetSurface(), x, y);
}

int AlphaAt(SDL_Surface* surface, int x, int y) {
    return CheckedPixel(surface, x, y).a;
}

testing::Matcher<uint32_t> IsNearColor(uint32_t rgb, int tolerance) {
    return WithinOf(rgb, tolerance);
}

Picture PictureOf(SDL_Surface* surface) {
    return surface ? PictureOf(surface, 0, 0, surface->w, surface->h) : Picture();
}

Picture PictureOf(SDL_Surface* surface, int x, int y, int w, int h) {
    const SurfaceLock lock(surface);
    Picture picture(h);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) picture[row] += LetterOf(CheckedPixel(surface, x + column, y + row));
    }
    return picture;
}

Picture PictureOf(const Canvas& canvas) {
    return PictureOf(canvas.GetSurface());
}

Picture PictureOf(const Canvas& canvas, int x, int y, int w, int h) {
    return PictureOf(canvas.GetSurface(), x, y, w, h);
}

Picture SolidPicture(int w, int h, char letter) {
    return Picture(h, std::string(w, letter));
}

SurfacePtr MakeSurface(const Picture& picture, const PixelLayout& layout) {
    // The first row sets the width. A shorter row makes `at` throw, as does a picture without
    // rows; the surplus of a longer row is ignored.
    SurfacePtr surface =
        CreateSurface(static_cast<int>(picture.at(0).size()), static_cast<int>(picture.size()), layout);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            WritePixel(*surface, x, y, MapRgba(*surface->format, ColorOf(picture[y].at(x))));
        }
    }
    return surface;
}

std::unique_ptr<Canvas> MakeCanvas(const Picture& picture, const PixelLayout& layout) {
    // After `release` the smart pointer no longer frees the surface; it passes to the canvas.
    return std::make_unique<Canvas>(MakeSurface(picture, layout).release());
}

void WritePng(const std::string& path, const Picture& picture, PngKind kind) {
    WritePng(path, MakeSurface(picture).get(), kind);
}

void WritePng(const std::string& path, SDL_Surface* surface, PngKind kind) {
    Fixture::WriteFile(path, EncodePng(surface, kind));
}

void WriteJpeg(const std::string& path) {
    Fixture::WriteFile(path, Fixture::ReadFile(SourceDir() / "tests/support/data/red-blue.jpg"));
}

void SaveShot(SDL_Surface* surface, const std::string& name) {
    // Without the variable nothing is encoded or written, so tests can leave their calls in place.
    if (const char* folder = std::getenv("KORVANE_SHOTS")) {
        WritePng(std::string(folder) + "/" + name + ".png", surface, PngKind::Rgb);
    }
}

ScreenFixture::ScreenFixture() {
    InstallGraphicsHost(&host);
}

ScreenFixture::~ScreenFixture() {
    // The default format belongs to the screen's surface, which `SDL_Quit` frees, so both the
    // canvas and the pointer to the format go first.
    screen.reset();
    Canvas::SetDefaultPixelFormat(nullptr);
    SDL_Quit();
}

Canvas& ScreenFixture::OpenScreen(int bitsPerPixel, int w, int h) {
    // The old canvas wraps a surface that the next mode replaces.
    screen.reset();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());

    SDL_ShowCursor(SDL_DISABLE);  // The dummy driver would draw it into the screen.

    SDL_Surface* surface = nullptr;
    // The first mode of a run always has 32 bits.
    for (const int bits : {32, bitsPerPixel}) {
        // For 16 bits the mode is set twice, first to 32 and then to 16. The default format is
        // renewed each time, as it belongs to the surface just returned.
        surface = SDL_VideoWrapper::SDL_SetVideoModeWrapper(false, w, h, bits, SDL_SWSURFACE);
        if (!surface) throw std::runtime_error(SDL_GetError());
        Canvas::SetDefaultPixelFormat(surface->format);
    }
    Rectangle::SetScreenWH(w, h);
    screen = std::make_unique<Canvas>(surface);
    return *screen;
}

}  // namespace Kv::Test
