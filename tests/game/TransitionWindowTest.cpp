/*
 * Plays screen transitions from a blue outlined picture to a red one on a virtual display, and
 * checks them part of the way and at the end. `Open` has to come first, as it creates the display
 * and starts the app. `Play` then runs one transition and files its midway picture under a name.
 * The tests compare those pictures with scenes drawn by hand, or those of a letterboxed run with
 * those of a windowed one. Playing a name again overwrites its picture.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "app/AnimationManager.h"
#include "cast/Cast.h"
#include "foundation/RandomSources.h"
#include "graphics/Image.h"
#include "graphics/transitions/ScreenTransitionCrossFade.h"
#include "graphics/transitions/ScreenTransitionPixels.h"
#include "graphics/transitions/ScreenTransitionScaled.h"
#include "graphics/transitions/ScreenTransitionSlideScaled.h"
#include "graphics/transitions/ScreenTransitionWipe.h"
#include "support/Scene.h"
#include "support/Screen.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 180;
constexpr int kDurationMs = 200;

/// Plays transitions on a real display.
class TransitionWindowTest : public SceneFixture {
protected:
    // Replaces the inherited set-up with nothing, because the app can start only after `Open` has
    // made the display and written game.cfg.
    void SetUp() override {}

    void Open(const Dimension& desktop, bool fullScreen, int bitsPerPixel) {
        display.emplace(desktop.w, desktop.h);
        WriteFile("game.cfg", "[game]\nstretchwidescreen=0\nwindowsdelay=0\ncheckcpu=0\nallowwebupdater=0\nappwidth=" +
                                  std::to_string(kWidth) + "\nappheight=" + std::to_string(kHeight) +
                                  "\nappbytesperpixel=" + std::to_string(bitsPerPixel) +
                                  "\nfullscreen=" + std::to_string(fullScreen) + "\n");
        Start({.background = false});
    }

    /// A picture in `color`, with white outlines that show how it is moved and scaled.
    static std::unique_ptr<Image> Backdrop(const Color& color) {
        auto* canvas = new Canvas(kWidth, kHeight, nullptr);
        canvas->Clear(color);
        // The insets are 10, 30, 50 and 70, which gives outlines from 220 x 160 down to 100 x 40.
        for (int inset = 10; inset < kHeight / 2; inset += 20) {
            canvas->DrawRect({inset, inset, kWidth - 2 * inset, kHeight - 2 * inset}, Color::White());
        }
        auto image = std::make_unique<Image>(canvas);
        image->ForceCanvasDelete();
        return image;
    }

    /// Whether the display comes to show `scene` in its middle, with black around it.
    bool DisplayShows(const Canvas& scene) {
        Canvas expected(Manager().GetW(), Manager().GetH(), nullptr);
        expected.Clear(Color::Black());
        // On a 400 x 220 screen the scene lands at (80, 20). On one of 320 x 160 the vertical
        // offset is -10, so ten rows are cut off at the top and at the bottom.
        expected.Blit(scene, (expected.GetW() - kWidth) / 2, (expected.GetH() - kHeight) / 2);
        return WaitUntil([&] {
            // No frame runs during the wait, so the window's events are pumped here.
            SDL_PumpEvents();
            return PictureOf(display->Capture().get()) == PictureOf(expected);
        });
    }

    template <typename Transition, typename... Args>
    void Play(const std::string& name, Args... args) {
        SCOPED_TRACE(name);
        const auto before = Backdrop(Color::Blue());
        const auto after = Backdrop(Color::Red());
        Stage().SetBackground(before.get());
        Frame();

        // Fixes the random choices, so that a second play of the same kind gives the same picture.
        // The comparison of letterboxed and windowed runs depends on it.
        Random::SetSeed(1);
        Transition transition(&Manager(), after.get(), kDurationMs, nullptr, args...);
        transition.Start();
        Frame();
        // 200 * 2 / 5 = 80 ms, the moment for which the hand-drawn scenes are worked out.
        RunFor(kDurationMs * 2 / 5);
        const Canvas& scene = *Manager().GetPaintCanvas();
        const Picture& midway = midways[name] = PictureOf(scene);
        insideColors[name] = RgbAt(scene, 5, 5);
        // Being unlike both ends rules out a transition that has not begun and one that has jumped
        // straight to its end.
        EXPECT_TRUE(midway != PictureOf(*before->GetCanvas()) && midway != PictureOf(*after->GetCanvas()));
        EXPECT_TRUE(!watchDisplay || DisplayShows(scene));
        if (watchDisplay) SaveShot(display->Capture().get(), "transition-" + name);

        // 80 + 200 ms is beyond the duration, so the transition must be over and have made the new
        // image the stage's background.
        RunFor(kDurationMs);
        EXPECT_EQ(Stage().GetBackground(), after.get());
        EXPECT_TRUE(!watchDisplay || DisplayShows(*after->GetCanvas()));
    }

    void PlayEveryKind() {
        Play<ScreenTransitionCrossFade>("cross-fade");
        Play<ScreenTransitionPixels>("blocks", Dimension(20, 20), false, Color::Black());
        Play<ScreenTransitionPixels>("two-phases", Dimension(20, 20), true, Color::Black());
        Play<ScreenTransitionScaled>("scaled", KvPoint(30, 150));
        Play<ScreenTransitionSlide>("slide", SlideStyle::FromTopRight, false);
        Play<ScreenTransitionSlide>("push", SlideStyle::FromLeft, true);
        Play<ScreenTransitionSlideScaled>("squeeze", SlideStyle::FromBottom, true);
        Play<ScreenTransitionWipe>("wipe", WipeStyle::FromBottomLeft);
    }

    std::optional<Xvfb> display;
    bool watchDisplay = true;
    /// How the scene looked part of the way through each kind.
    std::map<std::string, Picture> midways;
    /// The colour at (5, 5) at the same time, inside the outermost outline.
    std::map<std::string, uint32_t> insideColors;
};

TEST_F(TransitionWindowTest, EveryKindCarriesTheWindowFromTheOldSceneToTheNew) {
    Open({kWidth, kHeight}, false, 32);
    PlayEveryKind();
}

/// Letters of the probes in the middle of each block of 20 x 20, where no outline runs.
std::string BlockProbes(const Picture& picture) {
    std::string letters;
    // Probing 5 pixels into each block misses the outlines, which start at 10, 30, 50 and 70. The
    // letters come row by row, 12 to a row and 108 in all.
    for (int y = 5; y < kHeight; y += 20) {
        for (int x = 5; x < kWidth; x += 20) letters += picture[y][x];
    }
    return letters;
}

TEST_F(TransitionWindowTest, PartWayEachKindShowsWhatItsRuleDraws) {
    Open({kWidth, kHeight}, false, 32);
    PlayEveryKind();

    // The frame at 2/5 of the time, as the fade measures it.
    const double p = static_cast<float>(2.0 / 5);
    // As a float, 2/5 is slightly more than 0.4, so 240 - 240 * p falls just short of 144 and is
    // cut to 143. In the same way y is 107, not 108. With an exact 0.4 the expected edges would be
    // one pixel off. The new picture has thus come in by 97 columns and 73 rows.
    const int x = static_cast<int>(kWidth - kWidth * p);
    const int y = static_cast<int>(kHeight - kHeight * p);
    const auto before = Backdrop(Color::Blue());
    const auto after = Backdrop(Color::Red());
    const Canvas& oldPicture = *before->GetCanvas();
    const Canvas& newPicture = *after->GetCanvas();

    // Each expected scene starts from the old picture and copies areas or scaled pictures onto it.
    const auto expect = [&](const std::string& name, const std::function<void(Canvas&)>& draw) {
        Canvas scene(kWidth, kHeight, nullptr);
        scene.Blit(oldPicture, 0, 0);
        draw(scene);
        EXPECT_TRUE(midways[name] == PictureOf(scene)) << name;
    };
    // The zoomed surface is a new one that the caller owns, hence the SurfacePtr. The cast is
    // needed because the zoom method is not const.
    const auto scaled = [](const Canvas& picture, double zoomX, double zoomY) {
        return SurfacePtr(const_cast<Canvas&>(picture).SuperZoomSurface(0, static_cast<float>(zoomX),
                                                                        static_cast<float>(zoomY), false));
    };
    expect("slide", [&](Canvas& scene) {  // from the top right
        // The lower left corner of the new picture, 97 x 73, appears in the upper right corner of
        // the scene.
        scene.Blit({x, 0, kWidth - x, kHeight - y}, newPicture, {0, y, kWidth - x, kHeight - y});
    });
    expect("push", [&](Canvas& scene) {  // from the left
        // The old picture moves 97 columns to the right and loses its right edge, while the last
        // 97 columns of the new one follow it in.
        scene.Blit({kWidth - x, 0, x, kHeight}, oldPicture, {0, 0, x, kHeight});
        scene.Blit({0, 0, kWidth - x, kHeight}, newPicture, {x, 0, kWidth - x, kHeight});
    });
    expect("squeeze", [&](Canvas& scene) {  // from the bottom, pushing
        BlitWhole(scene, scaled(oldPicture, 1, 1 - p).get(), 0, 0);
        // Drawn second, so the new picture wins on any row where the two scaled ones meet.
        BlitWhole(scene, scaled(newPicture, 1, p).get(), 0, y);
    });
    expect("wipe", [&](Canvas& scene) {  // from the bottom left
        // Source and target areas are the same, because a wipe uncovers the new picture in place:
        // 97 full columns on the left, then the lowest 73 rows of the rest.
        scene.Blit({0, 0, kWidth - x, kHeight}, newPicture, {0, 0, kWidth - x, kHeight});
        scene.Blit({kWidth - x, y, x, kHeight - y}, newPicture, {kWidth - x, y, x, kHeight - y});
    });
    expect("scaled", [&](Canvas& scene) {  // from (30, 150), its centre on the way to the screen's
        const SurfacePtr grown = scaled(newPicture, p, p);
        const int toCentreX = 30 - kWidth / 2;
        const int toCentreY = 150 - kHeight / 2;
        // The way from the centre is (-90, 60), of which (-36, 24) has been covered. The middle of
        // the grown picture is therefore at (30 + 36, 150 - 24) = (66, 126).
        const KvPoint moved(static_cast<int>(toCentreX * p), static_cast<int>(toCentreY * p));
        BlitWhole(scene, grown.get(), 30 - grown->w / 2 - moved.x, 150 - grown->h / 2 - moved.y);
    });

    constexpr int kBlocks = (kWidth / 20) * (kHeight / 20);
    // 108 * p is 43.2, cut to 43 blocks, so 65 are still blue. With two phases the blocks first
    // turn black at twice the pace: 86 are black, 22 blue, and none is red before half the time.
    const int shown = static_cast<int>(p * kBlocks);
    const std::string blocks = BlockProbes(midways["blocks"]);
    EXPECT_EQ(std::ranges::count(blocks, 'R'), shown);
    EXPECT_EQ(std::ranges::count(blocks, 'B'), kBlocks - shown);
    const std::string phases = BlockProbes(midways["two-phases"]);
    EXPECT_EQ(std::ranges::count(phases, 'K'), 2 * shown);
    EXPECT_EQ(std::ranges::count(phases, 'B'), kBlocks - 2 * shown);

    // Blue at the master alpha over black, then red at the rest.
    const int alpha = 255 - static_cast<int>(p * 255);
    // Alpha is 255 - 102 = 153. Red comes to 102, and blue, dimmed once by the master alpha and
    // again under the red, to 153 * 153 / 255 = 91.
    EXPECT_THAT(insideColors["cross-fade"], IsNearColor((255 - alpha) << 16 | alpha * alpha / 255, 3));
}

struct Letterbox {
    const char* name;
    Dimension desktop;
    bool fromTheStart;
    int bitsPerPixel;
};

class LetterboxedTransitionTest : public TransitionWindowTest, public testing::WithParamInterface<Letterbox> {};
// Covers a switch out of a window, a start in full screen at 16 bits, and a screen with fewer rows
// than the picture.
INSTANTIATE_TEST_SUITE_P(Screens, LetterboxedTransitionTest,
                         testing::Values(Letterbox{"AfterASwitch", {400, 220}, false, 32},
                                         Letterbox{"FromTheStart", {400, 220}, true, 16},
                                         Letterbox{"LowerThanThePicture", {320, 160}, true, 32}),
                         [](const auto& test) { return test.param.name; });

TEST_P(LetterboxedTransitionTest, EveryKindLooksAsInAWindowAndLeavesTheBarsBlack) {
    Open(GetParam().desktop, GetParam().fromTheStart, GetParam().bitsPerPixel);
    Manager().SetScreenMode(true);
    Frame();
    ASSERT_EQ(Manager().GetW(), GetParam().desktop.w);
    PlayEveryKind();
    // A copy, because the windowed run below overwrites `midways`.
    const auto letterboxed = midways;

    Manager().SetMasterAlpha(0);
    Frame();
    EXPECT_TRUE(PictureOf(*Manager().GetPaintCanvas()) == SolidPicture(kWidth, kHeight, 'K'));
    // Without this the plays that follow would be painted black.
    Manager().SetMasterAlpha(255);

    Manager().SetScreenMode(false);
    Frame();
    // The windowed run serves only as the reference for the scene, so the display is not captured
    // again.
    watchDisplay = false;
    PlayEveryKind();
    for (const auto& [name, picture] : letterboxed) EXPECT_TRUE(picture == midways[name]) << name;
}

}  // namespace
}  // namespace Kv::Test
