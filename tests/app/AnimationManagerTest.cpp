/*
 * Runs an AnimationManager frame by frame and checks the order in which it steps its parts, the
 * rectangles it repaints, cast changes, pauses and scenes nested in a host. A new cast or queued
 * input is only noted when it is asked for and takes effect in the next frame, so a test asks,
 * runs a frame and then reads a log, a paint count or a pixel. Paint counts are reset once the
 * first paints have passed, since those would hide the repaint being measured.
 */
#include "app/AnimationManager.h"

#include <random>

#include "ManagerParts.h"
#include "app/ConfigFileGame.h"
#include "app/DirtyRectMerge.h"
#include "app/Timer.h"
#include "cast/listeners/InputCatcher.h"
#include "cast/listeners/RemoveListener.h"
#include "foundation/CueListener.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using AnimationManagerTest = SceneFixture;

// Acts as script, timer listener, fade cue and input catcher at once and writes to a single log,
// so the order of calls across these parts can be compared. It passes no manager to Script and has
// to be attached with SetScript.
struct Witness : Script, TimerListener, CueListener, InputCatcher {
    Witness() : Script(nullptr) {}

    void TimerExpired(int) override { log.Add("timer"); }
    void DoState(int current) override { log.Add("state", current); }
    void TrackLevelPaused(bool resumed) override { log.Add("track", resumed); }
    using CueListener::Cue;
    void Cue(CastMember*, int, int) override { log.Add("fade"); }
    void JoystickButtonDown(int, int, int, bool) override { log.Add("pad"); }
    void MouseMove(int, int, bool) override { log.Add("mouse"); }

    CallLog log;
};

TEST_F(AnimationManagerTest, AFrameStepsItsPartsInOrder) {
    Witness witness;
    Stage().SetInputCatcher(&witness);
    // Queued in another order than the log expects, mouse before pad and both before the script
    // and the timer, so the logged order can only come from the frame.
    Manager().MouseMove(5, 5);
    Manager().JoystickButtonDown(0, 1);
    Manager().FadeOut(0, &witness);
    Manager().SetScript(&witness);
    Timer timer(nullptr, 1, &Manager(), &witness);
    timer.Start(0, 0);

    Frame();
    EXPECT_THAT(witness.log.Take(), ElementsAre("timer", "state 0", "fade", "pad", "mouse"));
}

TEST_F(AnimationManagerTest, RepaintsOnlyWhatChanged) {
    auto* still = new WhiteSquare(Stage(), 300, 300);
    auto* moving = new WhiteSquare(Stage(), 10, 10);
    RunFor(50);
    still->paints = 0;

    for (int x = 20; x < 100; x += 13) {
        moving->Move(x, 10, false);
        Frame();
        ASSERT_TRUE(MatchesFullRepaint());
        --still->paints;  // The comparison painted it.
    }
    EXPECT_EQ(still->paints, 0);
    EXPECT_EQ(Pixel(100, 15), kWhite);
    EXPECT_EQ(Pixel(15, 15), BackgroundPixel(15, 15));

    App().GetGameSettings()->paintAll = 1;
    RunFor(4 * kFrameMs);
    EXPECT_EQ(still->paints, 3);
}

TEST_F(AnimationManagerTest, GathersManyRectanglesAsOneMergeOfThemAllWould) {
    std::mt19937 random(5);
    // A thousand squares of size 2 cover at most 4,000 of the 480,000 pixels and seldom meet;
    // those of size 40 add up to 1,600,000 and must overlap.
    for (const int size : {2, 9, 40}) {
        RunFor(50);
        Canvas expected(Manager().GetW(), Manager().GetH(), nullptr);
        for (int i = 0; i < 1000; ++i) {
            // The largest edge is 749 + 40 = 789 across and 549 + 40 = 589 down, so no rectangle
            // reaches past the screen and clipping cannot upset the comparison.
            const Rectangle rect(static_cast<int>(random() % 750), static_cast<int>(random() % 550), size, size);
            Stage().AddDirtyRect(rect, false);
            expected.GetDirtyRects().push_back(new Rectangle(rect));
        }
        MergeDirtyRects(expected.GetDirtyRects());

        Manager().ProcessDirtyRects();
        const auto same = [](const Rectangle* a, const Rectangle* b) { return *a == *b; };
        EXPECT_TRUE(std::ranges::equal(Manager().GetDirtyRects(), expected.GetDirtyRects(), same)) << size;
    }
}

TEST_F(AnimationManagerTest, RepaintAllLeavesOneRectangleAndRefusesMore) {
    Manager().AddDirtyRect(5, 5, 10, 10, false);
    Manager().RepaintAll(false);
    Rectangle refused(50, 50, 10, 10);
    EXPECT_FALSE(Manager().AddDirtyRect(&refused, true));
    ASSERT_EQ(Manager().DirtyRectCount(), 1);
    EXPECT_EQ(*Manager().GetDirtyRects()[0], Rectangle(0, 0, 800, 600));
}

TEST_F(AnimationManagerTest, ARepaintAskedForAtTheEndOfAFullFrameIsNotLost) {
    struct Repainter : RemoveListener {
        // Called when the frame removes the member, after painting; the request must survive the
        // clearing of that frame's own full repaint.
        void Remove(CastMember* member, bool) override { member->GetAnimationManager()->RepaintAll(); }
    } repainter;
    auto* still = new WhiteSquare(Stage(), 300, 300);
    auto* leaving = new WhiteSquare(Stage(), 10, 10);
    leaving->SetRemoveListener(&repainter);
    RunFor(50);

    Stage().SafeDelete(leaving);
    Manager().RepaintAll();
    Frame();
    still->paints = 0;
    Frame();
    EXPECT_EQ(still->paints, 1);
}

TEST_F(AnimationManagerTest, SwitchesCastsAtTheNextFrameAndDropsQueuedInput) {
    Cast* game = &Stage();
    auto menu = std::make_unique<Cast>(&Manager(), Manager().GetFadeCanvas());
    Witness witness;
    game->SetInputCatcher(&witness);
    menu->SetInputCatcher(&witness);
    new WhiteSquare(*menu, 10, 10);

    Manager().SetCast(game);
    Manager().MouseMove(5, 5);
    Frame();
    EXPECT_THAT(witness.log.Take(), ElementsAre("mouse"));

    Manager().SetCast(menu.get());
    EXPECT_EQ(Manager().GetCast(), game);
    // Queued for the old cast while the switch is pending, so it is dropped although the new cast
    // has the same catcher.
    Manager().MouseMove(6, 6);
    Manager().JoystickButtonDown(3, 1);
    Frame();
    EXPECT_THAT(witness.log.Take(), IsEmpty());
    EXPECT_EQ(Pixel(15, 15), kWhite);

    menu.reset();
    Manager().MouseMove(7, 7);
    Frame();
    Manager().SetCast(game);
    Frame();
    EXPECT_EQ(Pixel(15, 15), BackgroundPixel(15, 15));
}

TEST_F(AnimationManagerTest, APauseHoldsTheMembersAndShiftsTheScript) {
    auto* member = new WhiteSquare(Stage(), 10, 10);
    member->SetPauseable(true);
    Witness witness;
    Manager().SetScript(&witness);
    Frame();
    witness.ChangeState(4, 1000);
    member->steps = 0;

    Manager().PauseMode(true, true);
    RunFor(200);
    // A second pause neither restarts the paused time, which ends at 200 + 300 = 500, nor reports
    // the track again, nor releases the button.
    Manager().PauseMode(true, false);
    RunFor(300);
    EXPECT_TRUE(Manager().PauseButtonPressed());
    EXPECT_EQ(Manager().GetElapsedTimePaused(), 500u);
    EXPECT_EQ(member->steps, 0);

    Manager().PauseMode(false, true);
    EXPECT_FALSE(Manager().PauseButtonPressed());
    EXPECT_EQ(Manager().GetElapsedTimePaused(), 0u);
    // State 4 was due after 1000 ms and no time passed before the pause, so 999 ms after the
    // resume it is still waiting. Without the shift by the 500 ms paused it would have come
    // already.
    Frame(999);
    EXPECT_THAT(witness.log.Take(), ElementsAre("state 0", "track 0", "track 1"));
    Frame(1);
    EXPECT_THAT(witness.log.Take(), ElementsAre("state 4"));
    EXPECT_EQ(member->steps, 2);
}

TEST_F(AnimationManagerTest, ANestedSceneWaitsForFourOuterFramesAndTakesItsTimeFromThem) {
    auto* host = new PlainSceneHost(App(), Stage(), 100, 50);
    auto* member = new WhiteSquare(*host->scene->GetCast(), 10, 10);
    while (Manager().GetFrameCount() < 3) Frame();
    EXPECT_FALSE(host->scene->AllowedToRun());
    EXPECT_EQ(member->paints, 0);

    Frame();
    EXPECT_EQ(member->steps, 0);
    const uint32_t outerTime = Manager().GetFrameTime();
    // The scene first steps in this fifth frame, with the time that the outer manager showed
    // before it.
    Frame(77);
    EXPECT_EQ(member->steps, 1);
    EXPECT_EQ(host->scene->GetFrameTime(), outerTime);
    EXPECT_EQ(RgbAt(*host->scene, 15, 15), kWhite);
    EXPECT_EQ(Pixel(15, 15), BackgroundPixel(15, 15));
}

TEST_F(AnimationManagerTest, ANestedSceneRepaintsOnlyWhatIsOnTheScreen) {
    auto* host = new PlainSceneHost(App(), Stage(), 700, -40);
    RunFor(100);
    const auto repaintedFor = [&](short x, short y) {
        RunFor(2 * kFrameMs);
        host->repainted.Take();
        host->scene->GetCast()->AddDirtyRect(x, y, 10, 10, true);
        Frame();
        return host->repainted.Take();
    };

    // The host sits at (700, -40), so this rectangle starts at (799, -9) on the screen and one
    // pixel of it shows, at (799, 0). The next two start at x = 800 or end at y = -1 and are left
    // out.
    EXPECT_THAT(repaintedFor(99, 31), ElementsAre("rect 99 31 10 10"));
    EXPECT_THAT(repaintedFor(100, 50), IsEmpty());
    EXPECT_THAT(repaintedFor(50, 30), IsEmpty());
    host->scene->EnableOffscreenDirtyRects(true);
    EXPECT_THAT(repaintedFor(100, 30), ElementsAre("rect 100 30 10 10"));
}

TEST_F(AnimationManagerTest, ANestedSceneWithoutAHostRunsOnItsOwnClock) {
    AnimationManager scene(&App(), CreateSurface(50, 50, kRgb32).release(), false, false);
    new WhiteSquare(*scene.GetCast(), 10, 10);
    const uint32_t start = scene.GetFrameTime();
    Frame(40);

    scene.DoIt();
    scene.Render();
    EXPECT_EQ(scene.GetFrameTime(), start + 40);
    EXPECT_EQ(RgbAt(scene, 15, 15), kWhite);
}

TEST_F(AnimationManagerTest, ANestedSceneWhoseHostLeftTheCastRunsOnItsOwnClockAndStillShows) {
    auto host = std::unique_ptr<PlainSceneHost>(new PlainSceneHost(App(), Stage(), 100, 50));
    new WhiteSquare(*host->scene->GetCast(), 10, 10);
    RunFor(100);
    Stage().Remove(host.get(), false);
    Frame();
    ASSERT_EQ(host->GetCast(), nullptr);
    host->repainted.Take();

    // The application no longer runs it; its owner may.
    AnimationManager& scene = *host->scene;
    // Brings the scene's time up to the clock, so that the 40 ms below are counted from here.
    scene.DoIt();
    const uint32_t start = scene.GetFrameTime();
    Frame(40);
    EXPECT_TRUE(scene.AllowedToRun());
    scene.RepaintAll();
    scene.DoIt();
    scene.Render();
    EXPECT_EQ(scene.GetFrameTime(), start + 40);
    // The scene still uses the host's place at x = 100: 130 - 100 = 30.
    EXPECT_EQ(scene.TranslateX(130), 30);
    EXPECT_EQ(RgbAt(scene, 15, 15), kWhite);
    EXPECT_THAT(host->repainted.Take(), ElementsAre("rect 0 0 200 100"));
}

TEST_F(AnimationManagerTest, ANestedScenesScriptMayDeleteTheHost) {
    auto* host = new PlainSceneHost(App(), Stage(), 100, 50);
    StepScript script(*host->scene);
    // Destroys the host in the middle of a step of the scene it shows, so the frame has to go on
    // without it.
    script.onStep = [&] { delete host; };
    RunFor(100);
    EXPECT_EQ(Stage().Size(), 0);
}

}  // namespace
}  // namespace Kv::Test
