#include <map>
#include <optional>

#include "app/AnimationManager.h"
#include "cast/Cast.h"
#include "foundation/Random.h"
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
        expected.Blit(scene, (expected.GetW() - kWidth) / 2, (expected.GetH() - kHeight) / 2);
        return WaitUntil([&] {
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

        Random::SetSeed(1);
        Transition transition(&Manager(), after.get(), kDurationMs, nullptr, args...);
        transition.Start();
        Frame();
        RunFor(kDurationMs * 2 / 5);
        const Canvas& scene = *Manager().GetPaintCanvas();
        const Picture& midway = midways[name] = PictureOf(scene);
        EXPECT_TRUE(midway != PictureOf(*before->GetCanvas()) && midway != PictureOf(*after->GetCanvas()));
        EXPECT_TRUE(!watchDisplay || DisplayShows(scene));
        if (watchDisplay) SaveShot(display->Capture().get(), "transition-" + name);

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
};

TEST_F(TransitionWindowTest, EveryKindCarriesTheWindowFromTheOldSceneToTheNew) {
    Open({kWidth, kHeight}, false, 32);
    PlayEveryKind();
}

struct Letterbox {
    const char* name;
    Dimension desktop;
    bool fromTheStart;
    int bitsPerPixel;
};

class LetterboxedTransitionTest : public TransitionWindowTest, public testing::WithParamInterface<Letterbox> {};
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
    const auto letterboxed = midways;

    Manager().SetMasterAlpha(0);
    Frame();
    EXPECT_TRUE(PictureOf(*Manager().GetPaintCanvas()) == SolidPicture(kWidth, kHeight, 'K'));
    Manager().SetMasterAlpha(255);

    Manager().SetScreenMode(false);
    Frame();
    watchDisplay = false;
    PlayEveryKind();
    for (const auto& [name, picture] : letterboxed) EXPECT_TRUE(picture == midways[name]) << name;
}

}  // namespace
}  // namespace Kv::Test
