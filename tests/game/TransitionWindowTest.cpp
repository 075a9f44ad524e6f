#include "app/AnimationManager.h"
#include "cast/Cast.h"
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

/// Plays transitions in a real window that fills its display.
class TransitionWindowTest : public SceneFixture {
protected:
    void SetUp() override { Start({.width = kWidth, .height = kHeight, .background = false}); }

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

    bool WindowShows(const Picture& picture) {
        return WaitUntil([&] {
            SDL_PumpEvents();
            return PictureOf(display.Capture().get()) == picture;
        });
    }

    template <typename Transition, typename... Args>
    void Play(const std::string& name, Args... args) {
        SCOPED_TRACE(name);
        const auto before = Backdrop(Color::Blue());
        const auto after = Backdrop(Color::Red());
        Stage().SetBackground(before.get());
        Frame();

        Transition transition(&Manager(), after.get(), kDurationMs, nullptr, args...);
        transition.Start();
        Frame();
        RunFor(kDurationMs * 2 / 5);
        const Picture midway = PictureOf(Manager());
        EXPECT_TRUE(midway != PictureOf(*before->GetCanvas()) && midway != PictureOf(*after->GetCanvas()));
        EXPECT_TRUE(WindowShows(midway));
        SaveShot(display.Capture().get(), "transition-" + name);

        RunFor(kDurationMs);
        EXPECT_EQ(Stage().GetBackground(), after.get());
        EXPECT_TRUE(WindowShows(PictureOf(*after->GetCanvas())));
    }

    Xvfb display{kWidth, kHeight};
};

TEST_F(TransitionWindowTest, EveryKindCarriesTheWindowFromTheOldSceneToTheNew) {
    Play<ScreenTransitionCrossFade>("cross-fade");
    Play<ScreenTransitionPixels>("blocks", Dimension(20, 20), false, Color::Black());
    Play<ScreenTransitionPixels>("two-phases", Dimension(20, 20), true, Color::Black());
    Play<ScreenTransitionScaled>("scaled", KvPoint(30, 150));
    Play<ScreenTransitionSlide>("slide", SlideStyle::FromTopRight, false);
    Play<ScreenTransitionSlide>("push", SlideStyle::FromLeft, true);
    Play<ScreenTransitionSlideScaled>("squeeze", SlideStyle::FromBottom, true);
    Play<ScreenTransitionWipe>("wipe", WipeStyle::FromBottomLeft);
}

}  // namespace
}  // namespace Kv::Test
