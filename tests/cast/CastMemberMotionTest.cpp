/*
 * Checks the ways a member travels: timed moves, moves by speed, and flights with velocity,
 * gravity and drag. Time comes from Frame and RunFor, or from Animate where a test needs a clock
 * of its own. The expected positions follow from the plain formulas, starting at (100, 100) unless
 * the test moves the probe first. Starting one kind of motion ends the other.
 */
#include "MemberFixture.h"

namespace Kv::Test {
namespace {

using CastMemberMotionTest = MemberFixture;

TEST_F(CastMemberMotionTest, ATimedMoveEndsOneFrameAfterItArrives) {
    probe->SetReceiver(&ear);
    probe->SetMoveCue();
    probe->MoveTo(300, 0, 1000, false, 0);
    Frame(500);
    EXPECT_EQ(probe->GetMoveToPercentageDone(), 0.5);
    // No time passes in this frame, so the position is the same and no second step is reported.
    Frame(0);
    Frame(500);
    EXPECT_EQ(ear.Heard(), (Calls{"starting", "step 200 50", "step 300 0"}));
    EXPECT_TRUE(probe->IsMoving());
    Frame();
    EXPECT_EQ(ear.Heard(), (Calls{"cue 1 0", "arrived"}));
    EXPECT_FALSE(probe->IsMoving());

    // A move without duration counts as fully done at once, but still needs one frame to step and
    // another to report its arrival. No cue follows, as the request for one was used up by the
    // first move.
    probe->MoveTo(7, 7, 0, false, 0);
    EXPECT_EQ(probe->GetMoveToPercentageDone(), 1);
    RunFor(20);
    EXPECT_EQ(ear.Heard(), (Calls{"starting", "step 7 7", "arrived"}));
}

TEST_F(CastMemberMotionTest, AClockThatGoesBackHoldsATimedMoveAtItsStart) {
    const uint32_t start = probe->GetCurTime();
    probe->MoveTo(300, 300, 1000, Curve::Linear, 1.0F);
    // The times are unsigned, so a plain difference would wrap round to a huge one and finish the
    // move at once.
    probe->Animate(start - 10);
    EXPECT_EQ(probe->GetMoveToPercentageDone(), 0);
    EXPECT_EQ(probe->Position(), KvPoint(100, 100));
    EXPECT_TRUE(probe->IsMoving());
    probe->Animate(start + 500);
    EXPECT_EQ(probe->Position(), KvPoint(200, 200));
}

TEST_F(CastMemberMotionTest, AMoveFollowsItsCurveOrTable) {
    const std::vector<double> level(101, 1.5);
    const std::vector<double> wild(101, 9.0);
    const struct {
        std::function<void()> start;
        int x;
    } moves[] = {
        {[&] { probe->MoveTo(1100, 100, 1000, 3, 1.0); }, 298},
        {[&] { probe->MoveTo(1100, 100, 1000, 0, 1.0); }, 400},
        {[&] { probe->MoveTo(1100, 100, 1000, 77, 1.0); }, 400},
        {[&] { probe->MoveTo(1100, 100, 1000, level.data(), 2, 90); }, 1600},
        {[&] { probe->MoveTo(1100, 100, 1000, level.data(), 2, 10); }, 2100},
        {[&] { probe->MoveTo(1100, 100, 1000, wild.data(), 1, 100); }, 1100},
    };
    for (const auto& [start, x] : moves) {
        probe->Move(100, 100, false);
        start();
        Frame(300);
        EXPECT_EQ(probe->GetX(), x);
    }
}

TEST_F(CastMemberMotionTest, ASpeedMoveCoversItsSpeedEachFrameAndAlwaysEnds) {
    // The way is 15 across and 20 down, 25 in all, so a speed of 10 gives 6 and 8 per frame. The
    // last 5 px are less than one step, and the move lands exactly.
    probe->MoveTo(115, 120, 0, true, 10);
    RunFor(50);
    EXPECT_EQ(ear.Heard({"step"}), (Calls{"step 106 108", "step 112 116", "step 115 120"}));

    for (const float speed : {0.0F, -10.0F}) {
        probe->Move(100, 100, false);
        probe->MoveTo(200, 100, 0, true, speed);
        // The clock stands still, since such a move counts frames. A speed that brings the member
        // no nearer must still end at the target within these steps.
        for (int step = 0; step < 10002; ++step) probe->Animate(0);
        EXPECT_FALSE(probe->IsMoving());
        EXPECT_EQ(probe->GetX(), 200);
    }
}

TEST_F(CastMemberMotionTest, AFlightFollowsItsParabolaUntilItLeavesTheField) {
    probe->Move(100, 400, false);
    probe->SetMoveCue();
    probe->SetVelocity(40, -300, false, CastMember::kSystemGravity, 0);
    RunFor(500);
    // The system gravity works out at 600: 400 - 300 * 0.5 + 300 * 0.25 = 325. This is the top of
    // the curve, where the vertical speed is 0 and thus not downwards.
    EXPECT_EQ(probe->Position(), KvPoint(120, 325));
    EXPECT_FALSE(probe->IsMovingDown());
    RunFor(500);
    EXPECT_EQ(probe->Position(), KvPoint(140, 400));
    EXPECT_EQ(probe->GetVelocitySquared(), 40 * 40 + 300 * 300);

    RunFor(4000);
    EXPECT_EQ(ear.Heard({"cue"}), Calls{"cue 1 0"});
    // The next step would go beyond 5000, so the flight ends at the last place inside, less than
    // one frame's way from the edge.
    EXPECT_THAT(probe->GetY(), testing::AllOf(testing::Gt(4950), testing::Le(5000)));
}

TEST_F(CastMemberMotionTest, ALongFrameOrAHeldFlightCountsAsFiftyMilliseconds) {
    probe->SetVelocity(1000, 0, false, 0, 0);
    Frame(100);
    EXPECT_EQ(probe->GetX(), 200);
    // 100 ms still count in full and give 100 px; 400 ms are too long for one step and count as
    // 50. The first frame after a held flight is cut in the same way.
    Frame(400);
    EXPECT_EQ(probe->GetX(), 250);

    Stage().PauseVelocity();
    RunFor(300);
    EXPECT_EQ(probe->GetX(), 250);
    Stage().UnpauseVelocity();
    Frame();
    EXPECT_EQ(probe->GetX(), 300);
}

TEST_F(CastMemberMotionTest, ADragSlowsAFlightWhichThenDriftsUnderTheSystemGravity) {
    CastMember::SetSystemGravity(200);
    for (const int direction : {1, -1}) {
        probe->Move(100, 100, false);
        probe->SetVelocity(200.0F * static_cast<float>(direction), 0, false, 0, 600);
        RunFor(160);
        // 200 - 600 * 0.16 = 104, with the drag working against the direction of flight.
        EXPECT_EQ(probe->GetCurVelX(), 104 * direction);
        RunFor(10);
        const KvPoint released = probe->Position();
        EXPECT_NEAR(released.x, 100 + 25 * direction, 1);
        RunFor(1000);
        // Ten milliseconds later the speed is 98 and the drag has ended. In the next second the
        // member keeps those 98 px and falls 0.5 * 200 = 100.
        EXPECT_EQ(probe->Position(), released + KvPoint(98 * direction, 100));
    }
}

TEST_F(CastMemberMotionTest, EachKindOfMotionReplacesTheOther) {
    probe->SetVelocity(500, 0, false, 0, 0);
    probe->MoveTo(10, 10, 20, false, 0);
    RunFor(30);
    EXPECT_EQ(probe->Position(), KvPoint(10, 10));

    probe->Move(100, 100, false);
    probe->SetVelocity(0, 0, false, 200, 0);
    RunFor(1000);
    EXPECT_EQ(probe->Position(), KvPoint(100, 200));

    probe->SetMoveCue();
    // A reset is not an arrival, so the requested cue is not sent.
    probe->ResetVelocity();
    RunFor(100);
    EXPECT_EQ(probe->Position(), KvPoint(100, 200));
    EXPECT_EQ(ear.Heard({"cue"}), Calls{});
}

TEST_F(CastMemberMotionTest, AMemberOnNoCastStillFlies) {
    Probe homeless(nullptr, ear, 1);
    homeless.SetVelocity(100, 0, false, 0, 0);
    homeless.Animate(100);
    EXPECT_EQ(homeless.GetX(), 110);
}

}  // namespace
}  // namespace Kv::Test
