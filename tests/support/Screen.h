#pragma once

#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/InstalledGraphicsHost.h"
#include "graphics/SdlSurface.h"
#include "support/Fixture.h"
#include "support/Png.h"

namespace Kv::Test {

/// A small picture, a string for each row and a letter for each pixel: R, G, B, C, M, Y, W(hite) and (blac)K.
/// '.' is transparent, and '?' is how any other colour reads back.
using Picture = std::vector<std::string>;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kCyan = 0x00FFFF, kMagenta = 0xFF00FF,
                   kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr PixelLayout kRgb16{16, 0xF800, 0x07E0, 0x001F, 0};

/// A pixel as 0xRRGGBB, and its alpha.
uint32_t RgbAt(SDL_Surface* surface, int x, int y);
uint32_t RgbAt(const Canvas& canvas, int x, int y);
int AlphaAt(SDL_Surface* surface, int x, int y);

/// Matches an 0xRRGGBB whose channels are all within `tolerance`. The default allows for 16-bit rounding.
testing::Matcher<uint32_t> IsNearColor(uint32_t rgb, int tolerance = 12);

/// Pixels of alpha 0 read as '.'; the colour key is not looked at.
Picture PictureOf(SDL_Surface* surface);
Picture PictureOf(SDL_Surface* surface, int x, int y, int w, int h);
Picture PictureOf(const Canvas& canvas);
Picture PictureOf(const Canvas& canvas, int x, int y, int w, int h);

Picture SolidPicture(int w, int h, char letter);
SurfacePtr MakeSurface(const Picture& picture, const PixelLayout& layout = kArgb32);
std::unique_ptr<Canvas> MakeCanvas(const Picture& picture, const PixelLayout& layout = kArgb32);

/// Write image files, making the folders on the way. In a palette file '.' is the transparent entry.
void WritePng(const std::string& path, const Picture& picture, PngKind kind = PngKind::Rgba);
void WritePng(const std::string& path, SDL_Surface* surface, PngKind kind = PngKind::Rgba);
/// A 16 x 8 JPEG file whose left half is red and whose right half is blue.
void WriteJpeg(const std::string& path);

/// Saves `name`.png for a person to look at, when the environment variable KORVANE_SHOTS names a folder.
void SaveShot(SDL_Surface* surface, const std::string& name);

/// The application's switches, for a test to set.
struct SwitchedHost : GraphicsHost {
    bool embedded = false;
    bool dropShadows = true;
    bool preCutFrames = false;

    bool IsEmbeddedInQuorlHost() override { return embedded; }
    bool DrawsDropShadows() override { return dropShadows; }
    bool UsesPreCutFrames() override { return preCutFrames; }
};

/// For tests that draw without an application. `host` is installed for the length of the test.
class ScreenFixture : public Fixture {
protected:
    ScreenFixture();
    ~ScreenFixture() override;

    /// Opens a windowed mode of 16 or 32 bits on the dummy driver, and sets the pixel formats and the screen size
    /// the way an application's start-up does.
    Canvas& OpenScreen(int bitsPerPixel = 32, int w = 320, int h = 240);

    SwitchedHost host;
    std::unique_ptr<Canvas> screen;
};

}  // namespace Kv::Test
