/*
 * Opens the game's window or full screen on a virtual 640 by 360 desktop, draws sprites, shadows,
 * text and a turned frame, and compares the display with the colours expected at chosen points.
 * SetUp makes the canvas that the drawing helpers share; the test body fills it, then flips and
 * captures until the picture has arrived. Points are in the picture's own coordinates and are
 * shifted by the place that PictureOnDisplay gives.
 */
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/TextSurface.h"
#include "support/Fonts.h"
#include "support/Screen.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

constexpr int kDesktopW = 640, kDesktopH = 360;
constexpr int kGameW = 320, kGameH = 240;
constexpr int kFrameSize = 40;
// A black shadow at opacity 128 halves each channel of the sky: 0x80, 0xC0, 0xFF become 0x40,
// 0x60, 0x7F.
constexpr uint32_t kSky = 0x80C0FF, kShadedSky = 0x40607F;
constexpr char kTitle[] = "Graphics";

struct Mode {
    const char* name;
    bool fullScreen;
    int bitsPerPixel;
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

/// A point of the game's picture, and what the display must show there.
struct Probe {
    const char* what;
    int x, y;
    uint32_t rgb;
};

// The points follow from the positions in DrawSprites and DrawText. (25, 50) is (5, 30) in the
// sprite at (20, 20), where row 30 has 30 coloured pixels, so it is red; (30, 63) lies below that
// sprite, which ends at y 59, and shows its shadow. The ghost's 0x40DF7F is half green, half sky.
constexpr Probe kProbes[] = {
    {"top left corner", 0, 0, kSky},
    {"bottom right corner", kGameW - 1, kGameH - 1, kSky},
    {"first frame", 25, 50, kRed},
    {"its keyed part", 50, 25, kSky},
    {"its shadow", 30, 63, kShadedSky},
    {"second frame, mirrored", 135, 30, kBlue},
    {"its keyed part", 105, 30, kSky},
    {"half-faded per-pixel frame", 185, 50, 0x40DF7F},
    {"its clear part", 210, 25, kSky},
    {"middle of the turned frame", 275, 47, kRed},
    {"corner that the turn added", 243, 13, kSky},
    {"text", 30, 140, kYellow},
    {"its shadow", 53, 140, kShadedSky},
};

/// Triangles that fill the lower left half of their frames.
Picture Triangles(const std::string& letters, char background) {
    // Row y gets y letters and 40 - y background pixels, so row 0 is all background. Each letter
    // appends a frame to the right: "RB" gives a sheet of 80 by 40.
    Picture picture(kFrameSize);
    for (int y = 0; y < kFrameSize; ++y) {
        for (const char letter : letters)
            picture[y] += std::string(y, letter) + std::string(kFrameSize - y, background);
    }
    return picture;
}

class WindowTest : public ScreenFixture, public testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        SDL_WM_SetCaption(kTitle, nullptr);
        SDL_VideoWrapper::ForceStretch(0);

        const Mode& mode = GetParam();
        SDL_Surface* surface = SDL_VideoWrapper::SDL_SetVideoModeWrapper(
            mode.fullScreen, kGameW, kGameH, mode.bitsPerPixel, mode.fullScreen ? SDL_FULLSCREEN : SDL_SWSURFACE);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        Canvas::SetDefaultPixelFormat(surface->format);
        screen = std::make_unique<Canvas>(surface);
    }

    void TearDown() override {
        // The canvas and the default format both refer to the video surface that SDL_Quit frees,
        // so they go first.
        screen.reset();
        Canvas::SetDefaultPixelFormat(nullptr);
        TTF_Quit();
        SDL_Quit();
    }

    void Draw(SDL_Surface* surface, int x, int y) {
        ASSERT_NE(surface, nullptr);
        screen->Blit(Rectangle(x, y), surface, Rectangle(0, 0, surface->w, surface->h));
    }

    void DrawSprites() {
        WritePng("keyed.png", Triangles("RB", 'M'), PngKind::Rgb);
        ImageResource sheet(u"keyed.png", 2, 1, nullptr, true, false);
        Image sprite(&sheet, 0, 0, false, false);
        sprite.UseTransparency(true, true);

        Color black = Color::Black();
        Draw(sprite.GetCanvas()->CreateDropShadow(black, 128), 26, 26);
        sprite.Blit(screen.get(), 20, 20);
        // At 1.25 times its size the frame is 50 pixels wide, and the 45 degree turn makes it a
        // diamond about 70 across, with its middle near (275, 35).
        Draw(SurfacePtr(sprite.GetCanvas()->SuperZoomSurface(45, 1.25f, 1.25f, false)).get(), 240, 0);

        sprite.NextFrame();
        sprite.MirrorHorizontal(true);
        sprite.Blit(screen.get(), 100, 20);

        WritePng("clear.png", Triangles("G", '.'));
        Image ghost(u"clear.png", Canvas::kPerPixelFormat);
        ghost.SetAlpha(128);
        ghost.Blit(screen.get(), 180, 20);
    }

    void DrawText() {
        Font font(kFontFile, 40);
        TextSurface text(u"\u2588 Korvane", &font, Color::Yellow(), 255, 0);
        Color black = Color::Black();
        Draw(text.CreateDropShadow(black, 128), 24, 124);
        text.Blit(screen.get(), 20, 120);
    }

    std::optional<SDL_Rect> PictureOnDisplay() const {
        if (!GetParam().fullScreen) return display.FindWindow(kTitle);
        return MakeSdlRect((kDesktopW - kGameW) / 2, (kDesktopH - kGameH) / 2, kGameW, kGameH);
    }

    Xvfb display{kDesktopW, kDesktopH};
};

INSTANTIATE_TEST_SUITE_P(, WindowTest,
                         testing::Values(Mode{"Windowed", false, 32}, Mode{"Letterboxed", true, 32},
                                         Mode{"Letterboxed16Bits", true, 16}),
                         testing::PrintToStringParamName());

TEST_P(WindowTest, ShowsSpritesTextShadowsAndARotation) {
    // White is expected at none of the tested points, so a spot left undrawn or a border left
    // unpainted shows up.
    screen->Clear(Color::White());
    screen->FillRect(Rectangle(0, 0, kGameW, kGameH), Color(0x80, 0xC0, 0xFF));
    DrawSprites();
    DrawText();
    SDL_VideoWrapper::RenderBorders(screen->GetSurface());

    SurfacePtr shot;
    std::optional<SDL_Rect> place;
    const auto shown = [&](int x, int y) { return RgbAt(shot.get(), place->x + x, place->y + y); };
    // A flip reaches the X server's screen with a delay, so the loop flips and captures anew until
    // the last corner has the sky's colour. The place is tested first because shown dereferences
    // it.
    ASSERT_TRUE(WaitUntil([&] {
        SDL_PumpEvents();
        screen->Flip();
        place = PictureOnDisplay();
        shot = display.Capture();
        return place && testing::Value(shown(kGameW - 1, kGameH - 1), IsNearColor(kSky));
    }));
    SaveShot(shot.get(), std::string("window-") + GetParam().name);

    for (const auto& [what, x, y, rgb] : kProbes) EXPECT_THAT(shown(x, y), IsNearColor(rgb)) << what << " at " << x;
    if (GetParam().fullScreen) {
        EXPECT_THAT((std::vector{shown(-1, 0), shown(0, -1), shown(kGameW, 0), shown(0, kGameH)}),
                    testing::Each(kBlack));
    }
}

}  // namespace
}  // namespace Kv::Test
