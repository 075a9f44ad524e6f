/*
 * Checks how presses, drags, clicks and stick input turn into listener calls and positions. Most
 * tests go through the pointer helpers, so that the cast finds the member itself, and a press
 * stays open until Release. The probe begins at (100, 100), is 50 by 50 and has priority 5; a
 * press at (110, 110) therefore holds it 10 px from its corner. A drop is either taken by a
 * receiver, which leaves the member there, or refused, which sends it home with its former
 * priority.
 */
#include "MemberFixture.h"
#include "audio/Sound.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

class CastMemberInputTest : public MemberFixture {
protected:
    // Leaves the button down, so the caller has to end the drag. The member follows by the same
    // distance: DragBy(400) takes it from x 100 to 500.
    void DragBy(int dx) {
        probe->AllowDragging(true);
        Press(110, 110);
        MovePointer(110 + dx, 110);
    }
};

TEST_F(CastMemberInputTest, OnlyAQuickNearReleaseClicksADraggedMember) {
    probe->AllowClicks(true);
    probe->AllowDragging(true);
    const struct {
        int x, y;
        uint32_t ms;
        // Measured from (110, 110), 10 px on each axis and 1000 ms still make a click; 11 px on
        // one axis or 1001 ms make a drop.
        bool click;
    } releases[] = {{120, 100, 1000, true}, {121, 110, 1, false}, {110, 99, 1, false}, {110, 110, 1001, false}};
    for (const auto& [x, y, ms, click] : releases) {
        probe->MouseDown(110, 110, SDL_BUTTON_RIGHT);
        probe->MouseDrag(x, y);
        Frame(ms);
        probe->MouseUp(x, y, SDL_BUTTON_RIGHT);
        EXPECT_EQ(ear.Heard({"click", "dropped"}), Calls{click ? "click 3" : "dropped"});
        // Even the drops are home again at once, because 11 px is within the distance that snaps
        // back instead of gliding.
        EXPECT_EQ(probe->Position(), KvPoint(100, 100));
        EXPECT_EQ(probe->GetPriority(), 5);
    }
}

TEST_F(CastMemberInputTest, ATrackedPressClicksHoweverSlowlyButOnlyOverTheMember) {
    // The member shifts by this much while it is held, before down is reported, and returns before
    // the click is. A click listener thus sees it at (100, 100).
    probe->SetMouseDownAdjustment(2, 3);
    Press(110, 110);
    EXPECT_EQ(probe->Position(), KvPoint(102, 103));
    MovePointer(300, 300);
    MovePointer(140, 140);
    // Five seconds would be too slow for a dragged member, but a tracked press depends only on
    // where the pointer is at release.
    Frame(5000);
    Release(140, 140);
    EXPECT_EQ(ear.Heard(), (Calls{"moved 102 103", "down", "exit", "enter", "moved 100 100", "click 1", "up"}));

    Press(110, 110);
    MovePointer(300, 300);
    Release(300, 300);
    EXPECT_EQ(ear.Heard({"click", "up"}), Calls{"up"});
}

// Dragging changes the priority for a time and restores it; a plain click has to leave a value set
// earlier untouched, with or without quick clicks.
TEST_F(CastMemberInputTest, AClickLeavesThePriorityAlone) {
    probe->SetPriority(9, false);
    for (const bool quick : {false, true}) {
        probe->AllowClicks(quick);
        Click(110, 110);
        EXPECT_EQ(ear.Heard({"click"}), Calls{"click 1"});
        EXPECT_EQ(probe->GetPriority(), 9);
    }
}

// With tracking off and no drag nothing holds on to the press, so the release reaches nobody and
// not even up is heard.
TEST_F(CastMemberInputTest, APressThatIsNeitherDraggedNorTrackedNeverClicks) {
    probe->AllowClicks(true);
    probe->AllowTracking(false);
    Click(110, 110);
    EXPECT_EQ(ear.Heard({"down", "click", "up"}), Calls{"down"});
    EXPECT_FALSE(probe->IsDragging());
}

TEST_F(CastMemberInputTest, ATakenDropStaysWhereItIs) {
    Stage().AddReceiver(&ear);
    // A second member gives the order of the cast a meaning: the probe is first while it is lifted
    // and last again after the drop, as its 5 is above the other's 1.
    AddProbe(1)->Move(0, 0, false);
    DragBy(400);
    EXPECT_EQ(Stage().GetCastMembers().front(), probe);
    Release(510, 110);
    EXPECT_EQ(ear.Heard(), (Calls{"moved 100 100", "lifted", "dragStarted", "down", "moved 500 100", "dragMoved",
                                  "pulled", "offered", "dropped", "cue 10 0", "dragTaken", "up"}));
    EXPECT_EQ(probe->Position(), KvPoint(500, 100));
    EXPECT_EQ(Stage().GetCastMembers().back(), probe);

    // The place of the last drop is the new home. A refusal of this 15 px drag would show as a
    // return to 500.
    Press(510, 110);
    MovePointer(525, 110);
    Release(525, 110);
    EXPECT_EQ(probe->Position(), KvPoint(515, 100));
    EXPECT_EQ(probe->GetPriority(), 5);
}

TEST_F(CastMemberInputTest, ARefusedDropSnapsOrGlidesHomeWithItsOwnPriority) {
    probe->SetPriority(-4, true);
    // Up to 30 px the member jumps back, from 31 px on it glides and refuses input until it
    // arrives. 320 ms are enough for the glide from 200 px.
    for (const int distance : {30, 31, 200}) {
        DragBy(distance);
        Release(110 + distance, 110);
        EXPECT_EQ(ear.Heard({"cue", "dragRefused"}), Calls{"dragRefused"});
        EXPECT_EQ(probe->IsMoving(), distance > 30);
        EXPECT_EQ(probe->PreventInput(), distance > 30);
        RunFor(320);
        EXPECT_EQ(probe->Position(), KvPoint(100, 100));
        EXPECT_EQ(probe->GetPriority(), -4);
    }
}

TEST_F(CastMemberInputTest, ACancelledOrRefusedReleaseEndsADragWithoutADrop) {
    // The receiver stands ready, so that a drop which wrongly went ahead at this place would be
    // offered and heard.
    Stage().AddReceiver(&ear);
    const std::function<void()> endings[] = {
        [&] { Stage().CancelDragging(); },
        [&] { probe->Hide(); },
        [&] { probe->AllowInput(false); },
    };
    // Show undoes the hiding of the round before. Nothing here turns input back on, so
    // AllowInput(false) has to be the last ending.
    for (const auto& end : endings) {
        probe->Show();
        DragBy(400);
        end();
        Release(510, 110);
        RunFor(320);
        EXPECT_EQ(ear.Heard({"offered", "dropped", "cue", "dragRefused", "dragTaken", "up"}),
                  (Calls{"dragRefused", "up"}));
        EXPECT_EQ(probe->Position(), KvPoint(100, 100));
        EXPECT_EQ(probe->GetPriority(), 5);
        EXPECT_FALSE(probe->IsDragging());
    }
}

// The press still gets its up, which lets a listener close whatever it opened at down, but a
// hidden member is not clicked.
TEST_F(CastMemberInputTest, ATrackedPressOnAMemberThatHidesEndsWithoutAClick) {
    probe->AllowClicks(true);
    Press(110, 110);
    probe->Hide();
    Release(110, 110);
    EXPECT_EQ(ear.Heard({"click", "up"}), Calls{"up"});
}

TEST_F(CastMemberInputTest, ACancelWithoutARunningDragMovesNothing) {
    probe->AllowDragging(true);
    probe->CancelDragging();
    EXPECT_FALSE(probe->IsMoving());

    Stage().AddReceiver(&ear);
    // The cue comes between the taking of the drop and dragTaken. By then the drag is over, so a
    // cancel from inside the listener must not turn it into a refusal.
    ear.reaction = [&](const std::string& call) {
        if (call == "cue 10 0") Stage().CancelDragging();
    };
    DragBy(400);
    Release(510, 110);
    EXPECT_FALSE(probe->IsMoving());
    EXPECT_EQ(ear.Heard({"dragRefused", "dragTaken"}), Calls{"dragTaken"});
}

TEST_F(CastMemberInputTest, AMemberThatLeftItsCastStillFinishesItsPress) {
    Press(110, 110);
    probe->SetCast(nullptr);
    MovePointer(300, 300);
    Release(300, 300);
    EXPECT_EQ(ear.Heard({"click", "exit", "up"}), (Calls{"exit", "up"}));
    // No cast holds the member any more, so the test has to delete it itself.
    delete probe.Get();
}

TEST_F(CastMemberInputTest, TheHitAreaFollowsHotRectangleScaleAndSkew) {
    probe->SetHotRect(10, 10, 20, 20);
    // The hot rectangle is relative to the member and covers 110 to 129, so 105 and 130 miss.
    for (const int xy : {105, 110, 129, 130}) Click(xy, xy);
    EXPECT_EQ(ear.Heard({"down"}).size(), 2U);

    // Gives the first and last column hit in a row, or (0, 0) when there is none.
    const auto columnsInRow = [&](int y) {
        std::vector<int> columns;
        for (int x = 0; x < 300; ++x) {
            if (probe->Contains(x, y)) columns.push_back(x);
        }
        return columns.empty() ? std::pair(0, 0) : std::pair(columns.front(), columns.back());
    };
    probe->SetDimensions(100, 11);
    probe->SetSkew(50, true);
    // A skew of 50 narrows the top row to half of the 100 columns, centred: 125 to 174. The bottom
    // row keeps its full width.
    EXPECT_EQ(columnsInRow(100), std::pair(125, 174));
    EXPECT_EQ(columnsInRow(110), std::pair(100, 199));
    EXPECT_EQ(columnsInRow(111), std::pair(0, 0));
    probe->SetSkew(50, false);
    // 101 is out of range and ignored as a whole, so the narrow row stays at the bottom, where the
    // call before put it.
    probe->SetSkew(101, true);
    EXPECT_EQ(columnsInRow(110), std::pair(125, 174));
    // A single row has no height over which to narrow, so it keeps its full width.
    probe->SetDimensions(100, 1);
    EXPECT_EQ(columnsInRow(100), std::pair(100, 199));
    // Scaling works from the centre: 200 columns around 150 run from 50 to 249.
    probe->SetScale(2, 1);
    EXPECT_EQ(columnsInRow(100), std::pair(50, 249));
}

TEST_F(CastMemberInputTest, OnlyTheStickReachesAMemberThatRefusesInput) {
    EXPECT_TRUE(probe->JoystickButtonDown(0, 0, 1));
    probe->Hide();
    EXPECT_FALSE(probe->JoystickButtonDown(0, 0, 1));
    // For a hidden member the last argument decides whether a stick movement is accepted.
    EXPECT_TRUE(probe->JoystickMove(0, 0, 0, 0, true));
    EXPECT_FALSE(probe->JoystickMove(0, 0, 0, 0, false));
}

TEST_F(CastMemberInputTest, QuickAndSlowClicksEachHaveTheirOrderOfSounds) {
    WriteWav("beep.wav", 10);
    Sound beep(u"beep.wav", false);
    const SoundMap sounds = {{u"over", &beep}, {u"down", &beep}, {u"up", &beep}, {u"click", &beep}};
    Sound::RegisterSounds(sounds);
    probe->SetMouseOverSound(u"over");
    probe->SetMouseDownSound(u"down");
    probe->SetMouseUpSound(u"up");
    probe->SetMouseClickSound(u"click");
    probe->AllowClicks(true);

    // Joins the names of the sounds that have a record and then deletes the records, so each call
    // reports only what was played since the one before.
    const auto justPlayed = [&] {
        std::u16string names;
        for (const auto& [name, sound] : sounds) names += Sound::CheckSoundRecords(name) ? u"" : name;
        Sound::DeleteAllSoundRecords();
        return names;
    };
    std::u16string beforeClick;
    ear.reaction = [&](const std::string& call) {
        if (call == "click 1") beforeClick = justPlayed();
    };

    MovePointer(110, 110);
    EXPECT_EQ(justPlayed(), u"over");
    for (const bool quick : {true, false}) {
        Press(110, 110);
        EXPECT_EQ(justPlayed(), u"down");
        Frame(quick ? 20 : 2000);
        Release(110, 110);
        // A quick click plays its click sound before the listener is told and no up sound. A slow
        // one plays up first and its click sound only after the listener has returned.
        EXPECT_EQ(beforeClick, quick ? u"click" : u"up");
        EXPECT_EQ(justPlayed(), quick ? u"" : u"click");
    }
    // The map points to a local Sound, so it has to be taken out before beep is destroyed.
    Sound::UnRegisterSounds(sounds);
}

}  // namespace
}  // namespace Kv::Test
