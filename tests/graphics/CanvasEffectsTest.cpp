/*
 * Tests what a canvas does to pixels once it has them: colour keys and RLE, mirrored and raw
 * copies, drop shadows, the 32-bit copy, zooming, rotation and the diagnostics in the log. Small
 * pictures written as rows of colour letters go in, and results are read back the same way or as
 * single pixels. Where a key or alpha matters, the result is drawn on white first, so a
 * transparent pixel reads as W. The TEST_P cases run on a 16-bit and a 32-bit screen, and Plain()
 * gives their canvases the layout of that screen.
 */
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::HasSubstr;

// Red sits in the lowest byte and blue in the third, the reverse of kArgb32, so a raw copy into
// that layout has to exchange the two.
constexpr PixelLayout kAbgr32{32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
constexpr PixelLayout kRgb24{24, 0xFF0000, 0x00FF00, 0x0000FF, 0};

/// What `surface` looks like on a white ground.
std::unique_ptr<Canvas> OnWhite(SDL_Surface* surface) {
    auto ground = std::make_unique<Canvas>(surface->w, surface->h, nullptr);
    ground->Clear(Color::White());
    ground->Blit(surface, 0, 0);
    return ground;
}

using CanvasEffectsTest = ScreenFixture;

/// Runs on a screen of each depth.
class CanvasDepthTest : public ScreenFixture, public testing::WithParamInterface<int> {
protected:
    CanvasDepthTest() { OpenScreen(GetParam()); }

    std::unique_ptr<Canvas> Plain(const Picture& picture) const {
        return MakeCanvas(picture, PixelLayout::Of(*screen->GetSurface()->format));
    }
};
INSTANTIATE_TEST_SUITE_P(Bits, CanvasDepthTest, testing::Values(16, 32), testing::PrintToStringParamName());

TEST_P(CanvasDepthTest, TheKeyOfAnRleCanvasCanChangeAfterItWasDrawn) {
    const auto sprite = Plain({"MRG"});
    const auto drawn = [&] {
        screen->Clear(Color::White());
        screen->Blit(*sprite, 0, 0);
        return PictureOf(*screen, 0, 0, 3, 1);
    };

    // Magenta is the key when only a flag is given. The blit in drawn() makes SDL encode the RLE
    // surface, so the later key changes work on pixels that are already encoded.
    sprite->UseTransparency(true, true);
    EXPECT_TRUE(sprite->HasRLE());
    EXPECT_EQ(drawn(), Picture{"WRG"});
    sprite->UseTransparency(true, false);
    EXPECT_FALSE(sprite->HasRLE());
    sprite->SetRLE(true, nullptr);
    EXPECT_EQ(drawn(), Picture{"WRG"});

    sprite->UseTransparency(Color::Red(), true);
    EXPECT_EQ(drawn(), Picture{"MWG"});
    EXPECT_EQ(sprite->GetColorKey(), Color::Red());
    sprite->SetAlpha(255);
    EXPECT_TRUE(sprite->HasRLE());

    sprite->UseTransparency(false, false);
    EXPECT_FALSE(sprite->HasColorKey());
    EXPECT_EQ(drawn(), Picture{"MRG"});
}

TEST_P(CanvasDepthTest, FramesAreMirroredAndNeverLeaveEitherSurface) {
    const auto sheet = Plain({"KRG", "KBY"});
    // The last frame starts one row above the sheet and runs past its right edge. Mirrored both
    // ways, target column 2 reads sheet column 1 + (3 - 2) = 2 and target row 0 reads sheet row -1
    // + (2 - 0) = 1, which is Y; target pixels whose source falls outside the sheet stay white.
    const struct {
        SDL_Rect frame;
        bool mirrorH, mirrorV;
        Picture expected;
    } cases[] = {
        {{1, 0, 2, 2}, false, false, {"RGW", "BYW"}}, {{1, 0, 2, 2}, true, false, {"GRW", "YBW"}},
        {{1, 0, 2, 2}, false, true, {"BYW", "RGW"}},  {{1, 0, 2, 2}, true, true, {"YBW", "GRW"}},
        {{2, 1, 9, 9}, false, false, {"YWW", "WWW"}}, {{1, -1, 4, 3}, true, true, {"WWY", "WWG"}},
    };
    for (const auto& c : cases) {
        const auto frame = Plain({"WWW", "WWW"});
        sheet->CopyFrame(&c.frame, frame.get(), c.mirrorH, c.mirrorV);
        EXPECT_EQ(PictureOf(*frame), c.expected);
    }

    const auto other = MakeCanvas({"WWW", "WWW"}, kRgb24);
    sheet->CopyFrameInto(&cases[0].frame, other.get(), 2, 1);
    EXPECT_EQ(PictureOf(*other), (Picture{"WWW", "WWR"}));
}

TEST_F(CanvasEffectsTest, ACopiedFrameTakesTheAlphaLevelOfItsTarget) {
    // Source alphas are 255, 1 and 0, and the mirrored copy puts them at x = 2, 1 and 0. A level
    // of -1 acts like 255. Scaling truncates: 1 * 128 / 255 gives 0, and only full level keeps the
    // 1.
    const auto sheet = MakeCanvas({"RR."});
    sheet->SetPixel(1, 0, Color(255, 0, 0, 1));
    const SDL_Rect all{0, 0, 3, 1};
    for (const auto& [level, expected] : {std::pair{128, 128}, {0, 0}, {255, 255}, {-1, 255}}) {
        Canvas frame(3, 1, Canvas::kPerPixelFormat);
        frame.SetPerPixelAlpha(level);
        sheet->CopyFrame(&all, &frame, true, false);
        EXPECT_EQ(frame.GetPixel(2, 0), Color(255, 0, 0, expected));
        EXPECT_EQ(frame.GetPixel(1, 0).a, expected / 255);
        EXPECT_EQ(frame.GetPixel(0, 0).a, 0);
    }
}

TEST_F(CanvasEffectsTest, RawCopiesAreClippedAtTheTargetAndRefusedOutsideTheSource) {
    const auto source = MakeCanvas({"RG.B"});
    const auto target = MakeCanvas({"WWWW"});
    EXPECT_FALSE(target->RawBlit({0, 0, 0, 0}, *source, {1, 0, 4, 1}));
    EXPECT_FALSE(target->RawBlit({4, 0, 0, 0}, *source, {0, 0, 4, 1}));
    EXPECT_EQ(PictureOf(*target), Picture{"WWWW"});

    target->SetClipRect(Rectangle(0, 0, 2, 1));
    // Clipping to the target comes before the check of the source: x = -1 drops column 0 and the
    // clip leaves 2 columns, so source columns 1 and 2 remain and the width of 9 is no reason to
    // refuse. The transparent pixel replaces a white one, as a raw copy does not blend.
    EXPECT_TRUE(target->RawBlit({-1, 0, 0, 0}, *source, {0, 0, 9, 1}));
    EXPECT_EQ(PictureOf(*target), Picture{"G.WW"});
}

TEST_F(CanvasEffectsTest, RawCopiesExchangeRedAndBlueOrConvertBetweenDepths) {
    const SurfacePtr source = CreateSurface(1, 1, kAbgr32);
    WritePixel(*source, 0, 0, 0x80112233);
    // The source word is A, B, G, R from the top byte. kArgb32 gets red and blue exchanged, kRgb32
    // gets the word unchanged, and kRgb16 gets 0x33 >> 3 = 6, 0x22 >> 2 = 8 and 0x11 >> 3 = 2,
    // packed as 0x3102.
    for (const auto& [layout, expected] : {std::pair{kArgb32, 0x80332211u}, {kRgb32, 0x80112233u}, {kRgb16, 0x3102u}}) {
        const SurfacePtr target = CreateSurface(1, 1, layout);
        EXPECT_TRUE(Canvas(nullptr).RawBlit(source.get(), target.get(), 0, 0));
        EXPECT_EQ(ReadPixel(*target, 0, 0), expected);
    }
}

TEST_F(CanvasEffectsTest, APerPixelShadowKeepsItsShapeWhenItFades) {
    const auto sprite = MakeCanvas({".GG"}, kAbgr32);
    sprite->SetPixel(2, 0, Color(0, 255, 0, 51));
    Color red = Color::Red();
    SDL_Surface* shadow = sprite->CreateDropShadow(red, 100);
    EXPECT_EQ(red.a, 100);
    EXPECT_EQ(sprite->GetDropShadowAlpha(), 100);
    EXPECT_EQ(Canvas::GetPixel(shadow, 1, 0), Color(255, 0, 0, 100));
    // 51 * 100 / 255 = 20: the shadow scales the sprite's own alpha.
    EXPECT_EQ(AlphaAt(shadow, 2, 0), 20);

    // Going through 0 shows that each fade starts from the full shape; scaling the current alphas
    // would leave them at 0. At 128 the solid pixel gets 100 * 128 / 255 = 50.
    sprite->SetAlpha(0);
    sprite->SetAlpha(128);
    EXPECT_EQ(AlphaAt(shadow, 0, 0), 0);
    EXPECT_EQ(AlphaAt(shadow, 1, 0), 50);

    Color black;
    shadow = sprite->CreateDropShadow(black, 100);
    sprite->SetAlpha(10);
    EXPECT_EQ(AlphaAt(shadow, 1, 0), 100) << "a black shadow does not fade";

    host.dropShadows = false;
    EXPECT_EQ(sprite->CreateDropShadow(red, 100), nullptr);
    EXPECT_EQ(sprite->GetDropShadow(), nullptr);
}

TEST_F(CanvasEffectsTest, WithoutAlphaTheShadowIsWhatDiffersFromTheTopLeftPixel) {
    Color blue = Color::Blue();
    // Neither layout has an alpha channel, so the top-left M counts as ground while K and G cast
    // the shadow.
    for (const PixelLayout& layout : {kRgb32, kRgb24}) {
        const auto sprite = MakeCanvas({"MKM", "GMM"}, layout);
        EXPECT_EQ(PictureOf(sprite->CreateDropShadow(blue, 90)), (Picture{".B.", "B.."}));
        EXPECT_EQ(AlphaAt(sprite->GetDropShadow(), 1, 0), 90);
        EXPECT_EQ(sprite->CreateDropShadow16(blue, 90), nullptr);

        const SurfacePtr scaled = MakeSurface({"R.RR"});
        sprite->SetDropShadowSourceSurface(scaled.get());
        EXPECT_EQ(PictureOf(sprite->CreateDropShadow(blue, 90)), Picture{"B.BB"});
    }
}

TEST_F(CanvasEffectsTest, A16BitShadowIsBlackAndFadesBySurfaceAlpha) {
    Color red = Color::Red();
    // The top-left pixel is ground whether it is magenta or black, and the shadow comes out black
    // although red was asked for.
    for (const char* row : {"MG", "KG"}) {
        const auto sprite = MakeCanvas({row}, kRgb16);
        SDL_Surface* shadow = sprite->CreateDropShadow(red, 255);
        EXPECT_EQ(PictureOf(*OnWhite(shadow)), Picture{"WK"}) << row;
        sprite->SetAlpha(64);
        // Black at 64 of 255 over white leaves 255 - 64 = 191, or 0xBF.
        EXPECT_THAT(RgbAt(*OnWhite(shadow), 1, 0), IsNearColor(0xBFBFBF));
    }
}

TEST_F(CanvasEffectsTest, The32BitCopyTakesOverTheKeyAndSharesTheAlpha) {
    const auto deep = MakeCanvas({"R"});
    EXPECT_EQ(deep->Get32Surface(), deep->GetSurface());

    const auto sprite = MakeCanvas({"MR"}, kRgb16);
    sprite->UseTransparency(true, false);
    sprite->SetAlpha(128);
    SDL_Surface* copy = sprite->Get32Surface();
    EXPECT_EQ(copy->format->BitsPerPixel, 32);
    EXPECT_EQ(PictureOf(copy), Picture{"MR"});
    EXPECT_EQ(RgbAt(*OnWhite(copy), 0, 0), kWhite);
    EXPECT_THAT(RgbAt(*OnWhite(copy), 1, 0), IsNearColor(0xFF8080));
    // The key has moved: asking for the copy takes it off the 16-bit surface, while the alpha
    // stays in force on both.
    EXPECT_FALSE(sprite->HasColorKey());
    EXPECT_EQ(sprite->GetSurface()->format->alpha, 128);
}

TEST_P(CanvasDepthTest, ZoomingKeepsBlackOpaqueAndTheKeyAndAlphaInForce) {
    const auto zoomed = [](Canvas& canvas, float zoomX, float zoomY) {
        // The zoomed surface belongs to the caller, and the temporary SurfacePtr lives just long
        // enough for OnWhite() to draw it.
        return OnWhite(SurfacePtr(canvas.SuperZoomSurface(0, zoomX, zoomY, false)).get());
    };
    const auto sprite = Plain({"MKR"});
    EXPECT_EQ(PictureOf(*zoomed(*sprite, 2, 2)), (Picture{"MMKKRR", "MMKKRR"}));

    sprite->UseTransparency(true, true);
    screen->Blit(*sprite, 0, 0);
    EXPECT_EQ(PictureOf(*zoomed(*sprite, 2, 2)), (Picture{"WWKKRR", "WWKKRR"}));
    EXPECT_EQ(PictureOf(*zoomed(*sprite, 2, 1)), Picture{"WWKKRR"});
    EXPECT_TRUE(sprite->HasRLE() && sprite->HasColorKey());

    sprite->SetAlpha(128);
    EXPECT_THAT(RgbAt(*zoomed(*sprite, 2, 1), 2, 0), IsNearColor(0x808080));
    EXPECT_EQ(PictureOf(*zoomed(*MakeCanvas({".KR"}), 1, 2)), (Picture{"WKR", "WKR"}));
}

TEST_P(CanvasDepthTest, RotationAddsTransparentCornersAndNoFringeOfTheKey) {
    Picture framed = SolidPicture(40, 40, 'M');
    // Leaves a 4-pixel magenta border around black: smoothing that mixed the key with the body
    // would show dark magenta at the edge.
    for (int y = 4; y < 36; ++y) framed[y].replace(4, 32, 32, 'K');
    const auto keyed = Plain(framed);
    keyed->UseTransparency(true, false);
    const auto plainBlack = Plain(SolidPicture(40, 40, 'K'));
    const auto plainMagenta = Plain(SolidPicture(40, 40, 'M'));
    const auto perPixel = MakeCanvas(SolidPicture(40, 40, 'K'));

    for (Canvas* sprite : {keyed.get(), plainBlack.get(), plainMagenta.get(), perPixel.get()}) {
        for (const bool smooth : {false, true}) {
            for (const float zoomY : {1.0f, 1.5f}) {
                const SurfacePtr turned(sprite->SuperZoomSurface(30, 1, zoomY, smooth));
                const Picture seen = PictureOf(*OnWhite(turned.get()));
                const char body = sprite == plainMagenta.get() ? 'M' : 'K';
                // A 40-pixel square turned by 30 degrees is about 35 * zoomY + 20 high: 55 against
                // a bound of 45, and 72 against 70.
                EXPECT_GT(turned->h, 50 * zoomY - 5);
                EXPECT_EQ(seen[0][0], 'W');
                EXPECT_EQ(seen[turned->h / 2][turned->w / 2], body);
                for (const std::string& row : seen) EXPECT_EQ(row.find_first_not_of({'W', body}), row.npos) << row;
            }
        }
    }
}

TEST_F(CanvasEffectsTest, DiagnosticsAreLoggedOnlyWhenAskedFor) {
    const SDL_Rect second{1, 0, 1, 1};
    OpenLog(false);
    const auto quiet = MakeCanvas({"RB"});
    quiet->DumpSurface(&second, quiet->GetSurface());
    Debug::UseDebugVar(true);
    const auto canvas = MakeCanvas({"RB"});
    canvas->CopyFrame(&second, quiet.get(), false, false);
    EXPECT_EQ(ReadLog(), "");

    canvas->DumpSurface(&second, canvas->GetSurface());
    // Acts on the next object made. Without it CopyFrame() logged nothing even with the flag on;
    // now the copy logs its pixel, and 65280 is 0x00FF00, green.
    Debug::ForceDebugOn();
    MakeCanvas({"RG"}, kRgb32)->CopyFrame(&second, quiet.get(), false, false);
    for (const char* line :
         {"Rmask = 16711680", "Ashift = 24", "Pixel = 0, 0, 255, 0, 0, 255", "Pixel = 0, 0, 65280"}) {
        EXPECT_THAT(ReadLog(), HasSubstr(line));
    }
}

}  // namespace
}  // namespace Kv::Test
