/*
 * Checks how the animation manager fades a scene through its master alpha and how screen
 * transitions share that mechanism. The fixture starts a 100 by 60 scene with one white square,
 * and the tests step time with Frame or RunFor, then compare alpha, pixels and the listener's log.
 * Taking the log also empties it, so each comparison covers only what happened since the one
 * before. The cues to look for are 7 for a full fade-in, 8 for a fade-out and 9 for FadeTo levels
 * between.
 */
#include "ManagerParts.h"
#include "foundation/CueListener.h"
#include "graphics/transitions/ScreenTransition.h"
#include "graphics/transitions/ScreenTransitionSlide.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct FadeListener : CueListener {
    using CueListener::Cue;
    void Cue(CastMember*, int code, int) override {
        log.Add("cue", code);
        // The slot is emptied before the action runs, so an action fires once and may itself store
        // the next one.
        if (const auto action = std::exchange(onNextCue, nullptr)) action();
    }
    void ScreenTransitionBegun() override { log.Add("begun"); }
    void ScreenTransitionEnded() override { log.Add("ended"); }

    CallLog log;
    std::function<void()> onNextCue;
};

/// Paints the scene red while it plays, and shows the scene again when it ends.
struct RedTransition : ScreenTransition {
    RedTransition(AnimationManager& manager, CueListener& listener)
        : ScreenTransition(&manager, nullptr, 100, &listener) {}

    void StartAnimationCycle() override { ++cycles; }
    void DoIt(Canvas* canvas, Rectangle* rect) override { canvas->FillRect(*rect, Color(255, 0, 0, 255)); }
    void TransitionEnded() override {
        _manager->ResetMasterAlpha();
        ScreenTransition::TransitionEnded();
    }

    int cycles = 0;
};

class FadeTest : public SceneFixture {
protected:
    void SetUp() override {
        Start({.width = 100, .height = 60});
        square = new WhiteSquare(Stage(), 10, 10);
        Frame();
    }
    int Alpha() { return Manager().GetMasterAlpha(); }

    WhiteSquare* square = nullptr;
    FadeListener listener;
};

TEST_F(FadeTest, DarkensTheSceneLinearlyAndCuesOnce) {
    EXPECT_TRUE(Manager().FadeOut(1000, &listener, false));
    Frame(500);
    EXPECT_TRUE(Manager().FadingOut());
    // Half of 255 is 127.5. The expected levels here and below fit a change whose fraction is
    // dropped: 255 - 127 = 128.
    EXPECT_EQ(Alpha(), 128);
    EXPECT_EQ(Manager().GetFadePercentage(), 0.5);
    EXPECT_THAT(Pixel(15, 15), IsNearColor(0x808080, 3));

    // This brings the total to 999 ms of 1000, one short of the end, so no cue may have come yet.
    Frame(499);
    EXPECT_THAT(listener.log.Take(), IsEmpty());
    RunFor(50);
    EXPECT_THAT(listener.log.Take(), ElementsAre("cue 8"));
    EXPECT_EQ(Pixel(15, 15), kBlack);
    EXPECT_EQ(Manager().GetFadePercentage(), 0);
}

TEST_F(FadeTest, TheCueNamesTheLevelReached) {
    const struct {
        int from, to;
        const char* cue;
    } cases[] = {{255, 128, "cue 9"}, {0, 255, "cue 7"}, {200, 0, "cue 8"}, {0, 60, "cue 9"}, {255, 300, "cue 9"}};
    for (const auto& c : cases) {
        Manager().SetMasterAlpha(c.from);
        Manager().FadeTo(c.to, 0, &listener, false);
        Frame(1);
        EXPECT_EQ(Alpha(), c.to);
        EXPECT_THAT(listener.log.Take(), ElementsAre(c.cue));
    }
}

TEST_F(FadeTest, AFadeToThePresentLevelCuesAtOnce) {
    // 300 and, further down, -5 lie beyond the ends of the range and count as having arrived
    // there. No frame runs before the log is read, so the cues must come from within the calls.
    // FadeTo(255) gives 9 here, although a fade that has to travel to 255 gives 7.
    Manager().SetMasterAlpha(300);
    Manager().FadeIn(500, &listener, false);
    Manager().FadeTo(255, 500, &listener, false);
    Manager().SetMasterAlpha(-5);
    Manager().FadeOut(500, &listener, false);
    EXPECT_THAT(listener.log.Take(), ElementsAre("cue 7", "cue 9", "cue 8"));
    RunFor(600);
    EXPECT_THAT(listener.log.Take(), IsEmpty());
}

TEST_F(FadeTest, ANewFadeGoesOnFromWhereTheOldOneWas) {
    FadeListener replaced;
    Manager().FadeOut(1000, &replaced, false);
    Frame(500);
    Manager().FadeIn(100, &listener, false);
    Frame(50);
    // The second fade starts from 128 and has covered half of the remaining 127 after 50 of its
    // 100 ms: 128 + 63 = 191. The listener of the replaced fade never hears of it.
    EXPECT_EQ(Alpha(), 191);
    RunFor(1000);
    EXPECT_THAT(listener.log.Take(), ElementsAre("cue 7"));
    EXPECT_THAT(replaced.log.Take(), IsEmpty());
}

TEST_F(FadeTest, GoesOnAfterAPauseWhereItStopped) {
    Manager().FadeOut(2000, &listener, false);
    Frame(500);
    Manager().PauseMode(true, false);
    // Longer than the 1500 ms that the fade has left, so it would be over if the pause did not
    // hold it. A quarter of the way is 255 - 63 = 192.
    Frame(5000);
    EXPECT_EQ(Alpha(), 192);
    Manager().PauseMode(false, false);
    Frame(500);
    EXPECT_EQ(Alpha(), 128);
}

TEST_F(FadeTest, ACueMayStartTheNextFade) {
    Manager().SetMasterAlpha(0);
    Manager().FadeTo(100, 10, &listener, false);
    // Each action is stored just before the frame whose cue is to run it: cue 9 starts the
    // fade-in, and cue 7 then starts the fade-out. The last fade is only halfway when the test
    // ends, so it adds no cue.
    listener.onNextCue = [&] { Manager().FadeIn(100, &listener, false); };
    Frame(10);
    listener.onNextCue = [&] { Manager().FadeOut(100, &listener, false); };
    Frame(100);
    EXPECT_EQ(Alpha(), 255);
    Frame(50);
    EXPECT_EQ(Alpha(), 128);
    EXPECT_THAT(listener.log.Take(), ElementsAre("cue 9", "cue 7"));
}

TEST_F(FadeTest, TheLayerHasAColourAndAPriorityAndCanBeRemovedFromEveryCast) {
    Manager().SetMasterAlpha(0);
    Manager().SetFadeColor(Color(0, 0, 255, 255));
    Manager().SetFadePriority(6);
    Frame();
    // With priority 6 the blue layer covers the background at 50,50 but not the square.
    EXPECT_EQ(Pixel(15, 15), kWhite);
    EXPECT_EQ(Pixel(50, 50), kBlue);

    Cast* game = &Stage();
    // A second cast is shown for a frame with the fade canvas, so that removal has more than one
    // cast to deal with. The alpha is still 0 at the end, so the background can only be back
    // because the layer is gone.
    Cast menu(&Manager(), Manager().GetFadeCanvas());
    Manager().SetCast(&menu);
    Frame();
    Manager().RemoveFadeCanvas();
    Manager().SetCast(game);
    Frame();
    EXPECT_EQ(Pixel(50, 50), BackgroundPixel(50, 50));
}

TEST_F(FadeTest, ATransitionBeginsBetweenTheLayersAndPlaysAsAFadeOut) {
    auto* front = new WhiteSquare(Stage(), 50, 10, -5);
    square->onPaint = [&] { listener.log.Add("behind"); };
    front->onPaint = [&] { listener.log.Add("front"); };
    RedTransition transition(Manager(), listener);
    transition.Start();
    // A playing transition refuses an unforced fade in either direction; the same call succeeds at
    // the end of the test, once the transition is over.
    EXPECT_FALSE(Manager().FadeOut(10, nullptr, false));
    // Makes both squares paint in the coming frame, so the log shows where between them the
    // transition begins.
    Manager().RepaintAll();
    Frame();
    EXPECT_THAT(listener.log.Take(), ElementsAre("behind", "begun", "front"));
    // Stops the squares from logging, which leaves only the cue and the end for the later check.
    square->onPaint = front->onPaint = nullptr;

    RunFor(90);
    EXPECT_FALSE(Manager().FadeIn(10, nullptr, false));
    EXPECT_EQ(Pixel(15, 15), kRed);
    // The front square stays white because it is painted after the transition's red.
    EXPECT_EQ(Pixel(55, 15), kWhite);

    RunFor(50);
    EXPECT_THAT(listener.log.Take(), ElementsAre("cue 8", "ended"));
    EXPECT_EQ(transition.cycles, 9);
    EXPECT_EQ(Pixel(15, 15), kWhite);
    EXPECT_TRUE(Manager().FadeOut(10, nullptr, false));
}

TEST_F(FadeTest, ATransitionOnAFadedOutSceneEndsAtOnce) {
    Manager().SetMasterAlpha(0);
    RedTransition transition(Manager(), listener);
    transition.Start();
    Frame();
    // With nothing visible to play over, one frame brings the beginning, the fade-out cue and the
    // end together.
    EXPECT_THAT(listener.log.Take(), ElementsAre("begun", "cue 8", "ended"));
    Frame();
    EXPECT_EQ(Pixel(15, 15), kWhite);
    EXPECT_TRUE(MatchesFullRepaint());
    EXPECT_TRUE(Manager().FadeOut(10, nullptr, false));
}

TEST_F(FadeTest, AForcedFadeEndsAPlayingTransition) {
    RedTransition transition(Manager(), listener);
    transition.Start();
    RunFor(50);
    Manager().FadeIn(100, &listener, true);
    RunFor(200);
    // The forced fade ends the transition without its cue 8; only the fade's own cue 7 follows.
    EXPECT_THAT(listener.log.Take(), ElementsAre("begun", "ended", "cue 7"));
    EXPECT_EQ(Pixel(15, 15), kWhite);
    EXPECT_TRUE(Manager().FadeOut(10, nullptr, false));
}

TEST_F(FadeTest, ATransitionsCueMayStartTheNextTransitionOrAFade) {
    RedTransition first(Manager(), listener);
    RedTransition second(Manager(), listener);
    listener.onNextCue = [&] { second.Start(); };
    first.Start();
    RunFor(150);
    // The second transition is started from inside the first one's cue, yet its beginning is
    // logged only after the first has ended.
    EXPECT_THAT(listener.log.Take(), ElementsAre("begun", "cue 8", "ended", "begun"));

    // Unlike a call from outside during play, a fade asked for within the transition's cue is
    // accepted.
    listener.onNextCue = [&] { EXPECT_TRUE(Manager().FadeIn(100, &listener, false)); };
    RunFor(60);
    EXPECT_EQ(Pixel(15, 15), kBlack);
    RunFor(100);
    EXPECT_THAT(listener.log.Take(), ElementsAre("cue 8", "ended", "cue 7"));
}

TEST_F(FadeTest, ATransitionsFrameCallMayDeleteItsNestedScene) {
    struct : CueListener {
        // Destroys the scene that the slide is playing in while the slide is still calling its
        // listener. The slide itself is a local of the test, so it outlives its scene.
        void ScreenTransitionDoit(float, int, int) override { host.reset(); }
        std::unique_ptr<PlainSceneHost> host;
    } closer;
    closer.host = std::make_unique<PlainSceneHost>(App(), Stage(), 100, 100);
    ScreenTransitionSlide slide(closer.host->scene.get(), nullptr, 100, &closer, SlideStyle::FromLeft, false);
    slide.Start();
    RunFor(200);
    EXPECT_EQ(closer.host, nullptr);
}

}  // namespace
}  // namespace Kv::Test
