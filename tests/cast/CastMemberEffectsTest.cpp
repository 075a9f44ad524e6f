/*
 * Drives the timed effects of one member (scaling, turning, fading, blinking, cues and states)
 * with a clock that the test moves by hand. Each test starts effects on probe, lets time pass
 * through Frame or RunFor, and compares the getters and the calls noted by ear with exact values.
 * Heard hands out the noted calls and forgets them, so a second check sees only what came after
 * the first.
 */
#include "MemberFixture.h"
#include "cast/Effects.h"

namespace Kv::Test {
namespace {

using CastMemberEffectsTest = MemberFixture;

// The effects are requested in another order than they are heard, which proves that the frame sets
// the order: move, cycle, time cue, blink, fade, state, turn, scale. With zero durations all of
// them are due in the same frame, yet the member is rendered once.
TEST_F(CastMemberEffectsTest, AFrameStepsTheEffectsInTheirOrder) {
    probe->ScaleTo(2, 0, &ear, 0);
    probe->RotateTo(90, 0, &ear);
    probe->ChangeState(4);
    probe->FadeOut(0, 0, &ear);
    probe->SetBlinkCue();
    probe->ChangeBlinkState(BlinkState::On);
    probe->SetTimeCue(1, 7);
    probe->BeginCycle();
    probe->MoveTo(0, 0, 0, false, 0);
    Frame();
    EXPECT_EQ(ear.Heard(), (Calls{"starting", "step 0 0", "cycle", "cue 2 7", "cue 3 0", "alpha 0", "cue 6 0",
                                  "state 4", "cue 5 0", "scaled", "cue 4 0"}));
    EXPECT_EQ(probe->renders, 1);
}

// A paused 500 ms must not count for a pauseable member: 90 ms later nothing is due, and one more
// 10 ms frame completes the 100. Otherwise the pause counts, so 50 + 40 ms leads to the same
// point. The seven calls are six cues and one state.
TEST_F(CastMemberEffectsTest, APauseShiftsEveryTimerOfAPauseableMember) {
    for (const bool pauseable : {true, false}) {
        probe->SetPauseable(pauseable);
        probe->SetMoveCue();
        // The move gets 90 ms, not 100, because it reports its end one frame after arriving.
        probe->MoveTo(0, 0, 90, false, 0);
        probe->SetTimeCue(100);
        probe->SetBlinkCue();
        probe->ChangeBlinkState(BlinkState::On, 100);
        // The target is relative, so that the second round, which starts at the alpha left by the
        // first, still has 100 to fade.
        probe->FadeOut(probe->GetAlpha() - 100, 100, &ear);
        probe->ChangeState(1, 100);
        probe->RotateTo(90, 100, &ear);
        probe->ScaleTo(2, 100, &ear, 0);
        Manager().PauseMode(true, false);
        RunFor(pauseable ? 500 : 50);
        Manager().PauseMode(false, false);

        RunFor(pauseable ? 90 : 40);
        EXPECT_EQ(ear.Heard({"cue", "state"}), Calls{});
        Frame();
        EXPECT_EQ(ear.Heard({"cue", "state"}).size(), 7U);
    }
}

// Halfway between 55 and 255 is 155 from either side. FadingIn tells which method was called, not
// whether alpha is rising.
TEST_F(CastMemberEffectsTest, AFadeGoesTowardsItsTargetWhicheverWayItWasAskedFor) {
    for (const auto fade : {&CastMember::FadeIn, &CastMember::FadeOut}) {
        for (const auto& [from, to] : {std::pair(55, 255), std::pair(255, 55)}) {
            probe->SetAlpha(from);
            (probe.Get()->*fade)(to, 1000, &ear);
            Frame(500);
            EXPECT_EQ(probe->GetAlpha(), 155);
            EXPECT_EQ(probe->FadingIn(), fade == &CastMember::FadeIn);
            Frame(500);
            EXPECT_EQ(probe->GetAlpha(), to);
            EXPECT_EQ(ear.Heard({"cue"}), Calls{"cue 6 0"});
            EXPECT_FALSE(probe->Fading());
        }
    }
}

TEST_F(CastMemberEffectsTest, OnlyFadeShowFadesAHiddenMember) {
    probe->FadeHide(100, &ear);
    RunFor(100);
    EXPECT_FALSE(probe->IsVisible());
    probe->FadeIn(255, 100, &ear);
    EXPECT_FALSE(probe->Fading());

    // FadeShow starts from zero, not from this 200: half of the way to 100 is 50, where FadeStop
    // leaves it. The single cue belongs to FadeHide, since neither the ignored FadeIn nor the
    // stopped fade sends one.
    probe->SetAlpha(200);
    probe->FadeShow(100, 100, &ear);
    RunFor(50);
    probe->FadeStop();
    RunFor(100);
    EXPECT_TRUE(probe->IsVisible());
    EXPECT_EQ(probe->GetAlpha(), 50);
    EXPECT_EQ(ear.Heard({"cue"}), Calls{"cue 6 0"});
}

TEST_F(CastMemberEffectsTest, ValuesOutOfRangeAreLimitedOrIgnored) {
    probe->SetAlpha(300);
    // A value above 255 is limited, though the listener is told the 300 asked for, while a
    // negative one changes and reports nothing.
    probe->SetAlpha(-1);
    EXPECT_EQ(probe->GetAlpha(), 255);
    EXPECT_EQ(ear.Heard(), Calls{"alpha 300"});

    // A vertical scale of 0 means the same as the horizontal one, so both end at the upper limit
    // of 10.
    probe->SetScale(20, 0);
    EXPECT_EQ(std::pair(probe->GetScaleX(), probe->GetScaleY()), std::pair(10.0F, 10.0F));
    probe->SetScale(0.05F, 3);
    EXPECT_EQ(std::pair(probe->GetScaleX(), probe->GetScaleY()), std::pair(0.1F, 3.0F));
    probe->Rotate(500, 10);
    EXPECT_EQ(probe->GetRotatingIncrement(), 360);
}

TEST_F(CastMemberEffectsTest, BlinkingKeepsItsOnAndOffTimes) {
    probe->SetBlinkRate(100, 50);
    probe->HideAfterBlink(true);
    probe->Flash(3);
    std::vector<int> changes;
    for (int time = 10; time <= 1000; time += 10) {
        const bool visible = probe->IsVisible();
        Frame();
        if (visible != probe->IsVisible()) changes.push_back(time);
    }
    // The member goes at 20, 170 and 320 ms, three times for Flash(3). Each return comes 50 ms
    // later and each next disappearance 100 ms after that; the third lasts because of
    // HideAfterBlink.
    EXPECT_THAT(changes, testing::ElementsAre(20, 70, 170, 220, 320));
    EXPECT_EQ(ear.Heard(), Calls{});
}

TEST_F(CastMemberEffectsTest, StoppedBlinkingEndsVisibleAndItsCueMayStartTheNext) {
    // The new blink is started from inside the cue of the old one, so ending the old one must not
    // wipe out what the listener has just set.
    ear.reaction = [&](const std::string&) { probe->Blink(); };
    probe->SetBlinkCue();
    probe->Blink(50);
    RunFor(50);
    probe->StopBlinking();
    RunFor(70);
    EXPECT_TRUE(probe->IsVisible());
    EXPECT_EQ(ear.Heard(), Calls{"cue 3 0"});
    RunFor(20);
    EXPECT_FALSE(probe->IsVisible());
}

TEST_F(CastMemberEffectsTest, ScalingAndTurningFollowTheirCurvesAndWaitWhileHidden) {
    // A table with the same entry throughout holds the effect at a third of its way until the time
    // is up: 90 gives 30, which GetRotation reads as -30.
    const std::vector<double> third(101, 1.0 / 3);
    probe->ScaleTo(3, 1000, &ear, Curve::SlowStart, 1, 2);
    probe->RotateTo(90, 1000, &ear, third.data(), 1, 100);
    Frame(900);
    // At 900 ms the slow start has covered half the way: 1 to 3 gives 2 across, 1 to 2 gives 1.5
    // down.
    EXPECT_FLOAT_EQ(probe->GetScaleX(), 2);
    EXPECT_FLOAT_EQ(probe->GetScaleY(), 1.5);
    EXPECT_FLOAT_EQ(probe->GetRotation(), -30);

    probe->Hide();
    // The time runs out here, but a hidden member does not finish its effects; both cues wait for
    // the first frame after Show.
    Frame(500);
    EXPECT_EQ(ear.Heard({"cue"}), Calls{});
    probe->Show();
    Frame();
    EXPECT_EQ(ear.Heard({"cue"}), (Calls{"cue 5 0", "cue 4 0"}));
    EXPECT_EQ(probe->GetRotation(), -90);

    probe->ScaleTo(1, 100, nullptr, third.data(), 1, 100, 0);
    probe->RotateTo(0, 100, nullptr, Curve::Bounce, 2);
    RunFor(100);
    EXPECT_TRUE(probe->ScaleIsFullSize());
}

// Upright is reached by turning on: 335 + 45 passes 360 and is cut to 0. Without that wish the
// rotation stops where it is, at 0 - 45 = 315.
TEST_F(CastMemberEffectsTest, AContinuousRotationCanStopUpright) {
    probe->SetRotation(200);
    probe->Rotate(45, 100);
    probe->StopRotating(true);
    std::vector<float> angles;
    for (int step = 0; step < 5; ++step) {
        RunFor(100);
        angles.push_back(probe->GetRotation());
    }
    EXPECT_THAT(angles, testing::ElementsAre(245, 290, 335, 0, 0));

    probe->Rotate(-45, 100);
    RunFor(100);
    probe->StopRotating(false);
    RunFor(100);
    EXPECT_EQ(probe->GetRotation(), 315);
}

// One render is for the scale and one for the new frame; the other frames reuse the result.
TEST_F(CastMemberEffectsTest, AScaledMemberIsRenderedAgainOnlyForANewFrame) {
    probe->SetScale(2, 0);
    RunFor(30);
    probe->ShowAnotherFrame();
    RunFor(30);
    EXPECT_EQ(probe->renders, 2);
}

TEST_F(CastMemberEffectsTest, ATimeCueWaitsForAListenerAndCanBeCancelled) {
    probe->SetCueListener(nullptr);
    probe->SetTimeCue(20, 7);
    RunFor(50);
    probe->SetCueListener(&ear);
    RunFor(50);
    EXPECT_EQ(ear.Heard(), Calls{"cue 2 7"});

    probe->SetTimeCue(20);
    probe->CancelAllCues();
    RunFor(50);
    EXPECT_EQ(ear.Heard(), Calls{});
}

TEST_F(CastMemberEffectsTest, AStateChangesAtOnceAndRunsAfterItsDelay) {
    probe->ChangeState(5, 300);
    probe->ChangeStateLock(true);
    // The lock makes the request for 6 go unheard, while 5 was current from the moment it was
    // asked for and only its run waits 300 ms.
    probe->ChangeState(6);
    EXPECT_EQ(probe->GetState(), 5);
    EXPECT_EQ(probe->GetPrevState(), 0);
    RunFor(290);
    EXPECT_EQ(ear.Heard(), Calls{});
    Frame();
    EXPECT_EQ(probe->GetNextState(), -1);

    // Two advances before a frame lead from 5 to 7, and 6 is not run on the way.
    probe->ChangeState();
    probe->ChangeState();
    RunFor(30);
    probe->SameState(0);
    RunFor(30);
    probe->ResetScript();
    RunFor(30);
    EXPECT_EQ(ear.Heard(), (Calls{"state 5", "state 7", "state 0"}));
}

}  // namespace
}  // namespace Kv::Test
