/*
 * Plays screen transitions by hand over small pictures and compares the pixels, the calls to the
 * listener and what happens to the stage's background. SetScene makes the screen and both
 * pictures, Begin starts a transition with the old picture on the screen, and Frame sets the
 * stage's time and draws one step. TransitionEnded is called by the tests that check the final
 * state. Stage and listener are shared by the transitions of a test, so Begin clears the recorded
 * calls and restores the master alpha.
 */
#include <functional>

#include "foundation/CueListener.h"
#include "graphics/Image.h"
#include "graphics/transitions/ScreenTransitionCrossFade.h"
#include "graphics/transitions/ScreenTransitionPixels.h"
#include "graphics/transitions/ScreenTransitionScaled.h"
#include "graphics/transitions/ScreenTransitionSlideScaled.h"
#include "graphics/transitions/ScreenTransitionWipe.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;

// The two pictures have no letter in common, and each quadrant has its own, so a result shows
// which picture a pixel came from and which part of it.
const Picture kOld = {"KKWW", "KKWW", "MMCC", "MMCC"};
const Picture kNew = {"RRGG", "RRGG", "BBYY", "BBYY"};

/// A stage whose fade is set by hand.
struct ManualStage : TransitionStage {
    void ScheduleScreenTransition(ScreenTransition* transition) override { scheduled = transition; }
    double GetFadePercentage() const override { return time; }
    int GetMasterAlpha() const override { return masterAlpha; }
    void ResetMasterAlpha() override { masterAlpha = 255; }
    void RepaintAll(bool) override { ++repaints; }
    Canvas* GetPaintCanvas() override { return paint; }
    Canvas* GetFadeCanvas() override { return fade.get(); }
    Image* GetStageBackground() override { return background; }
    void SetStageBackground(Image* image) override { background = image; }

    ScreenTransition* scheduled = nullptr;
    double time = 0;
    int masterAlpha = 255;
    int repaints = 0;
    Canvas* paint = nullptr;
    std::unique_ptr<Canvas> fade;
    Image* background = nullptr;
};

struct Recorder : CueListener {
    void ScreenTransitionBegun() override { calls.push_back("begun"); }
    void ScreenTransitionDoit(float progress, int a, int b) override {
        calls.push_back((testing::Message() << progress << " " << a << " " << b).GetString());
    }
    void ScreenTransitionEnded() override { calls.push_back("ended"); }

    std::vector<std::string> calls;
};

int CountOf(const Picture& picture, std::string_view letters) {
    int count = 0;
    for (const std::string& row : picture) {
        for (const char letter : row) count += letters.find(letter) != std::string_view::npos;
    }
    return count;
}

class ScreenTransitionTest : public ScreenFixture, public testing::WithParamInterface<int> {
protected:
    ScreenTransitionTest() { SetScene(kOld, kNew); }

    // Sizes the screen to the old picture and makes both canvases in the screen's pixel layout. It
    // replaces the image that Begin hands out by raw pointer, so it has to run before the
    // transitions that use the new scene begin.
    void SetScene(const Picture& before, const Picture& after) {
        stage.paint = &OpenScreen(GetParam(), static_cast<int>(before[0].size()), static_cast<int>(before.size()));
        stage.fade = std::make_unique<Canvas>(screen->GetW(), screen->GetH(), nullptr);
        const PixelLayout layout = PixelLayout::Of(*screen->GetSurface()->format);
        oldPicture = MakeCanvas(before, layout);
        newPicture = MakeCanvas(after, layout);
        image = std::make_unique<Image>(newPicture.get());
    }

    template <typename Transition, typename... Args>
    std::unique_ptr<Transition> Begin(Args... args) {
        auto transition = std::make_unique<Transition>(&stage, image.get(), 1000, &listener, args...);
        listener.calls.clear();
        stage.masterAlpha = 255;
        screen->Blit(*oldPicture, 0, 0);
        transition->TransitionBegin();
        return transition;
    }

    /// Plays the frame at `time` over the old picture, into `rect` or the whole screen.
    Picture Frame(ScreenTransition& transition, double time, Rectangle rect = {0, 0, 999, 999}) {
        // The stage's clock stands still, so time and alpha are set before the cycle starts: at
        // 0.5 the alpha is 255 - 127 = 128. Drawing the old picture afresh keeps one frame's
        // pixels out of the next and lets a test repeat a time.
        stage.time = time;
        stage.masterAlpha = 255 - static_cast<int>(time * 255);
        transition.StartAnimationCycle();
        screen->Blit(*oldPicture, 0, 0);
        transition.DoIt(screen.get(), &rect);
        return PictureOf(*screen);
    }

    /// One way to begin each kind of transition.
    std::vector<std::function<std::unique_ptr<ScreenTransition>()>> EveryKind() {
        // These are factories, not finished transitions, because beginning one changes the shared
        // stage, and each has to begin in its turn.
        return {
            [this] { return Begin<ScreenTransitionCrossFade>(); },
            [this] { return Begin<ScreenTransitionPixels>(Dimension(3, 3), true, Color::White()); },
            [this] { return Begin<ScreenTransitionScaled>(KvPoint(1, 3)); },
            [this] { return Begin<ScreenTransitionSlide>(SlideStyle::FromTop, true); },
            [this] { return Begin<ScreenTransitionSlideScaled>(SlideStyle::FromLeft, true); },
            [this] { return Begin<ScreenTransitionWipe>(WipeStyle::FromTopLeft); },
        };
    }

    ManualStage stage;
    Recorder listener;
    std::unique_ptr<Canvas> oldPicture, newPicture;
    // Declared after newPicture and so destroyed before the canvas it draws.
    std::unique_ptr<Image> image;
};
INSTANTIATE_TEST_SUITE_P(Bits, ScreenTransitionTest, testing::Values(16, 32), testing::PrintToStringParamName());

TEST_P(ScreenTransitionTest, EveryKindStaysInItsRectangleAndEndsOnTheNewScene) {
    for (const auto& begin : EveryKind()) {
        stage.background = nullptr;
        const auto transition = begin();
        transition->Start();
        EXPECT_EQ(stage.scheduled, transition.get());
        // At time 1 the new picture may show in the middle 2 x 2 pixels alone, and the screen's
        // clip has to be whole again afterwards.
        EXPECT_EQ(Frame(*transition, 1, {1, 1, 2, 2}), (Picture{"KKWW", "KRGW", "MBYC", "MMCC"}));
        EXPECT_EQ(screen->GetClipRect(), Rectangle(0, 0, 4, 4));
        EXPECT_EQ(Frame(*transition, 1), kNew);

        stage.repaints = 0;
        transition->TransitionEnded();
        EXPECT_EQ(stage.background, image.get());
        EXPECT_EQ(stage.masterAlpha, 255);
        EXPECT_EQ(stage.repaints, 1);
        EXPECT_EQ(listener.calls.front(), "begun");
        EXPECT_EQ(listener.calls.back(), "ended");
    }
}

TEST_P(ScreenTransitionTest, EveryKindEndsWithoutAPictureOrAFadeCanvas) {
    image = std::make_unique<Image>(u"missing.png", nullptr);
    stage.fade.reset();
    for (const auto& begin : EveryKind()) {
        const auto transition = begin();
        // White, the block colour in EveryKind, is not among the counted letters, so a hit could
        // only come from a new picture, and here there is none.
        EXPECT_EQ(CountOf(Frame(*transition, 0.5), "RGBY"), 0);
        transition->TransitionEnded();
        EXPECT_EQ(stage.masterAlpha, 255);
        EXPECT_EQ(listener.calls.back(), "ended");
    }
}

TEST_P(ScreenTransitionTest, TheOldBackgroundIsDeletedOnlyOnRequestAndNeverWhenItIsTheNewOne) {
    ScreenTransition transition(&stage, image.get(), 1, nullptr);
    const Weak<Image> old = stage.background = new Image(oldPicture.get());
    transition.SetBackgroundImage(image.get());
    ASSERT_TRUE(old);

    // The first change of background left the old image alive, so it can be put back and replaced
    // once more, this time with deletion requested.
    stage.background = old;
    transition.DeletePrevBackgroundImage();
    transition.SetBackgroundImage(image.get());
    EXPECT_FALSE(old);
    // The new image is already the background now. The fixture owns it, so deleting it here would
    // make its unique_ptr delete it a second time.
    transition.SetBackgroundImage(image.get());
    EXPECT_EQ(transition.GetImage(), image.get());
}

TEST_P(ScreenTransitionTest, DeletingTheBackgroundAtOnceLeavesTheCastWithoutOne) {
    struct Eager : ScreenTransition {
        using ScreenTransition::DeletePrevBackgroundImageNow;
        using ScreenTransition::ScreenTransition;
    } transition(&stage, image.get(), 1, nullptr);
    const Weak<Image> old = stage.background = new Image(oldPicture.get());
    transition.DeletePrevBackgroundImageNow();
    EXPECT_EQ(stage.background, old.Get()) << "only on request";

    transition.DeletePrevBackgroundImage();
    transition.DeletePrevBackgroundImageNow();
    EXPECT_FALSE(old);
    EXPECT_EQ(stage.background, nullptr);

    // The transition's own picture is taken off the stage like another background, but it has to
    // stay alive for its owner.
    const Weak<Image> shown = stage.background = image.get();
    transition.DeletePrevBackgroundImageNow();
    EXPECT_TRUE(shown) << "the transition's own picture is not deleted";
    EXPECT_EQ(stage.background, nullptr);
}

TEST_P(ScreenTransitionTest, TheCrossFadeMixesLinearlyAndLeavesTheNewBackgroundOpaque) {
    const auto fade = Begin<ScreenTransitionCrossFade>();
    // The curve must not change the cross fade: time 0.5 still has to mix half and half.
    fade->SetTimeTransform(Curve::SlowStart, 1);
    EXPECT_EQ(stage.background, image.get());
    EXPECT_EQ(Frame(*fade, 0), kOld);
    // In red and blue, 0x80 is halved to 0x40; green gets about 0x80 on top of that, close to the
    // 0xBF expected.
    Frame(*fade, 0.5);
    // Half of the white over black, and then half of the green over that.
    EXPECT_THAT(RgbAt(*screen, 3, 0), IsNearColor(0x40BF40));

    fade->TransitionEnded();
    screen->Blit(*newPicture, 0, 0);
    // The fade canvas reads as black, yet drawing it over the new picture must change nothing, so
    // it has been left fully transparent.
    screen->Blit(*stage.fade, 0, 0);
    EXPECT_EQ(PictureOf(*screen), kNew);
    EXPECT_EQ(PictureOf(*stage.fade), SolidPicture(4, 4, 'K'));
    EXPECT_THAT(listener.calls, ElementsAre("begun", "ended"));
}

TEST_P(ScreenTransitionTest, BlocksAppearInShuffledOrderInOneOrTwoPhases) {
    SetScene(SolidPicture(24, 18, 'K'), SolidPicture(24, 18, 'R'));
    constexpr int kBlock = 3 * 3;  // What a block of 2 x 3 becomes; there are 48 of them.
    const auto plain = Begin<ScreenTransitionPixels>(Dimension(2, 3), false, Color::Blue());
    const Picture quarter = Frame(*plain, 0.25);
    // A quarter of 48 blocks is 12. In order they would fill one and a half rows of eight blocks,
    // which is the top 6 pixel rows.
    EXPECT_EQ(CountOf(quarter, "R"), 12 * kBlock);
    EXPECT_GT(CountOf({quarter.begin() + 6, quarter.end()}, "R"), 0) << "in order, they would all be at the top";
    EXPECT_THAT(listener.calls, ElementsAre("begun", "0.25 -1 -1"));
    plain->SetTimeTransform(Curve::Bounce, 1);
    EXPECT_EQ(CountOf(Frame(*plain, 0.54), "R"), 48 * kBlock) << "an overshoot stops at the last block";

    const auto phased = Begin<ScreenTransitionPixels>(Dimension(3, 3), true, Color::Blue());
    // With two phases the colour runs ahead of the new picture. At 0.25 half of the blocks are
    // blue and the rest still old, 24 + 24 = 48; at 0.5 half are new, the rest blue, and no old
    // block is left.
    EXPECT_EQ(CountOf(Frame(*phased, 0.25), "B"), 24 * kBlock);
    EXPECT_EQ(CountOf(Frame(*phased, 0.25), "K"), 24 * kBlock);
    EXPECT_EQ(CountOf(Frame(*phased, 0.5), "R"), 24 * kBlock);
    EXPECT_EQ(CountOf(Frame(*phased, 0.5), "B"), 24 * kBlock);
}

TEST_P(ScreenTransitionTest, TheScaledPictureGrowsFromItsOrigin) {
    const auto grow = Begin<ScreenTransitionScaled>(KvPoint(4, 0));
    EXPECT_EQ(Frame(*grow, 0.5), (Picture{"KKRG", "KKBY", "MMCC", "MMCC"}));
    EXPECT_EQ(Frame(*grow, 1), kNew);
    // The numbers match the origin less the centre of the scaled picture. At 0.5 the centre is at
    // 3, 1, and 4, 0 less that gives 1 and -1; at 1 it is at 2, 2, which gives 2 and -2.
    EXPECT_THAT(listener.calls, ElementsAre("begun", "0.5 1 -1", "1 2 -2"));
}

struct StyleCase {
    int style;
    Picture expected;
};

TEST_P(ScreenTransitionTest, SlidesComeInFromEveryEdgeAndCorner) {
    // At half time the new picture is still 2 pixels short of its place. Styles 0 to 3 bring it in
    // from the right, left, bottom and top, and 4 to 7 from a corner, so that one quadrant shows.
    // Style 9 lies outside these and is drawn like 0.
    const StyleCase cases[] = {
        {0, {"KKRR", "KKRR", "MMBB", "MMBB"}}, {1, {"GGWW", "GGWW", "YYCC", "YYCC"}},
        {2, {"KKWW", "KKWW", "RRGG", "RRGG"}}, {3, {"BBYY", "BBYY", "MMCC", "MMCC"}},
        {4, {"KKWW", "KKWW", "MMRR", "MMRR"}}, {5, {"KKWW", "KKWW", "GGCC", "GGCC"}},
        {6, {"KKBB", "KKBB", "MMCC", "MMCC"}}, {7, {"YYWW", "YYWW", "MMCC", "MMCC"}},
        {9, {"KKRR", "KKRR", "MMBB", "MMBB"}},
    };
    const auto slide = Begin<ScreenTransitionSlide>(SlideStyle::FromRight, false);
    for (const auto& [style, atHalfTime] : cases) {
        slide->SetStyle(SlideStyle{style});
        EXPECT_EQ(Frame(*slide, 0.5), atHalfTime) << style;
        EXPECT_EQ(Frame(*slide, 1), kNew) << style;
    }
}

TEST_P(ScreenTransitionTest, PushingMovesTheOldPictureOutAlongOneAxis) {
    // After a quarter of the way the old picture has moved 1 of 4 pixels, and the listener hears
    // of the 3 that remain. The corner style 7 pushes sideways, just as style 0 does.
    const StyleCase cases[] = {
        {0, {"KWWR", "KWWR", "MCCB", "MCCB"}}, {1, {"GKKW", "GKKW", "YMMC", "YMMC"}},
        {2, {"KKWW", "MMCC", "MMCC", "RRGG"}}, {3, {"BBYY", "KKWW", "KKWW", "MMCC"}},
        {7, {"KWWR", "KWWR", "MCCB", "MCCB"}},
    };
    for (const auto& [style, atQuarterTime] : cases) {
        const auto push = Begin<ScreenTransitionSlide>(SlideStyle{style}, true);
        EXPECT_EQ(Frame(*push, 0.25), atQuarterTime) << style;
        EXPECT_EQ(Frame(*push, 1), kNew) << style;
        EXPECT_THAT(listener.calls, ElementsAre("begun", "0.25 3 3", "1 0 0"));
    }
}

TEST_P(ScreenTransitionTest, SqueezingScalesBothPicturesAndReportsTwiceAFrame) {
    const StyleCase cases[] = {
        {0, {"KWRG", "KWRG", "MCBY", "MCBY"}},
        {1, {"RGKW", "RGKW", "BYMC", "BYMC"}},
        {2, {"KKWW", "MMCC", "RRGG", "BBYY"}},
        {3, {"RRGG", "BBYY", "KKWW", "MMCC"}},
        {5, kNew},
    };
    for (const auto& [style, atHalfTime] : cases) {
        const auto squeeze = Begin<ScreenTransitionSlideScaled>(SlideStyle{style}, true);
        EXPECT_EQ(Frame(*squeeze, 0.5), atHalfTime) << style;
        // Checked before the next frame is played, since that one would add its own calls.
        EXPECT_THAT(listener.calls, ElementsAre("begun", "0.5 2 2", "0.5 2 2"));
        EXPECT_EQ(Frame(*squeeze, 1), kNew) << style;
    }
    // Without the squeeze the old picture keeps its size, and the scaled new one covers its right
    // half.
    EXPECT_EQ(Frame(*Begin<ScreenTransitionSlideScaled>(SlideStyle::FromRight, false), 0.5),
              (Picture{"KKRG", "KKRG", "MMBY", "MMBY"}));
}

TEST_P(ScreenTransitionTest, WipesUncoverTheNewPictureInPlace) {
    // The new pixels appear at their final place, one row or column of 4 at a quarter of the time.
    // A corner style uncovers two edges together: style 4 shows the right column and the bottom
    // row.
    const StyleCase cases[] = {
        {0, {"KKWG", "KKWG", "MMCY", "MMCY"}}, {1, {"RKWW", "RKWW", "BMCC", "BMCC"}},
        {2, {"KKWW", "KKWW", "MMCC", "BBYY"}}, {3, {"RRGG", "KKWW", "MMCC", "MMCC"}},
        {4, {"KKWG", "KKWG", "MMCY", "BBYY"}}, {5, {"RKWW", "RKWW", "BMCC", "BBYY"}},
        {6, {"RRGG", "KKWG", "MMCY", "MMCY"}}, {7, {"RRGG", "RKWW", "BMCC", "BMCC"}},
    };
    for (const auto& [style, atQuarterTime] : cases) {
        const auto wipe = Begin<ScreenTransitionWipe>(WipeStyle{style});
        EXPECT_EQ(Frame(*wipe, 0.25), atQuarterTime) << style;
        EXPECT_EQ(Frame(*wipe, 1), kNew) << style;
        EXPECT_THAT(listener.calls, ElementsAre("begun", "0.25 3 3", "1 0 0"));
    }
    // An unknown style uncovers nothing, even at the end, unlike a slide, which falls back to
    // style 0.
    EXPECT_EQ(Frame(*Begin<ScreenTransitionWipe>(WipeStyle{8}), 1), kOld);
}

TEST_P(ScreenTransitionTest, AnOvershootCarriesASlidePastItsPlaceButNotAWipe) {
    SetScene(SolidPicture(100, 2, 'K'), SolidPicture(100, 2, 'R'));
    const auto slide = Begin<ScreenTransitionSlide>(SlideStyle::FromRight, false);
    slide->SetTimeTransform(Curve::Bounce, 1);
    // The curve is past 1 here, at about 1.1. The slide therefore goes some 10 of its 100 pixels
    // too far left and bares the old picture at the right.
    EXPECT_THAT(Frame(*slide, 0.54)[0], testing::MatchesRegex("R{89,91}K+"));

    const auto wipe = Begin<ScreenTransitionWipe>(WipeStyle::FromRight);
    wipe->SetTimeTransform(Curve::Bounce, 1);
    EXPECT_EQ(Frame(*wipe, 0.54), SolidPicture(100, 2, 'R'));
}

}  // namespace
}  // namespace Kv::Test
