/*
 * Checks a member's life on its cast: visibility, priority, the areas it marks for repainting,
 * removal, deletion and groups. Changes are made directly on the probe, and a following Frame
 * carries out what is put off until then, above all deletion. Probes are held through weak handles
 * that turn false when the member is gone, which is how the tests see a deletion.
 * MatchesFullRepaint compares the screen built from partial updates with one drawn afresh.
 */
#include <memory>
#include <stdexcept>

#include "MemberFixture.h"
#include "cast/Effects.h"
#include "foundation/ConfigFile.h"

namespace Kv::Test {
namespace {

using CastMemberTest = MemberFixture;

TEST_F(CastMemberTest, JoiningMakesVisibleButShowNeedsASizeAndACast) {
    // Joining a cast makes even a member without size visible, while Show refuses it. The tile
    // further down has a size but no cast and is refused as well.
    auto* empty = new CastMember(&Stage(), 0, 0, 1);
    EXPECT_TRUE(empty->IsVisible());
    EXPECT_EQ(empty->GetCurTime(), Manager().GetFrameTime());
    empty->Hide();
    empty->Show();
    EXPECT_FALSE(empty->IsVisible());

    Tile homeless(nullptr, {0, 0, 5, 5}, 1);
    homeless.Show();
    EXPECT_FALSE(homeless.IsVisible());
}

TEST_F(CastMemberTest, HidingAndShowingEachMarkTheAreaOnceAndAHiddenMemberMarksNothing) {
    Frame();
    // Returns the rectangles added since its last call, with seen as its own memory. This needs a
    // list that only grows, so no frame may run between the calls.
    auto marked = [&, seen = Stage().GetDirtyRects().size()]() mutable {
        const std::vector<Rectangle>& rects = Stage().GetDirtyRects();
        std::vector<Rectangle> added(rects.begin() + static_cast<std::ptrdiff_t>(seen), rects.end());
        seen = rects.size();
        return added;
    };
    probe->Hide();
    EXPECT_EQ(marked(), std::vector{Rectangle(100, 100, 50, 50)});
    // Moving a hidden member is still reported to the listener, but marks neither the old place
    // nor the new one.
    probe->Move(300, 200, true);
    probe->SetDimensions(60, 60);
    probe->Repaint();
    EXPECT_EQ(marked(), std::vector<Rectangle>{});
    probe->Show();
    EXPECT_EQ(marked(), std::vector{Rectangle(300, 200, 60, 60)});
    EXPECT_EQ(ear.Heard({"moved"}), Calls{"moved 300 200"});
}

TEST_F(CastMemberTest, APriorityBelowOneNeedsTheConstructorForceOrPermission) {
    Probe* other = AddProbe(-5);
    EXPECT_EQ(other->GetPriority(), -5);
    probe->SetPriority(-7, false);
    // Without force or permission -7 becomes 1. The constructor took -5 as it was.
    EXPECT_EQ(probe->GetPriority(), 1);
    EXPECT_EQ(probe->GetPrevPri(), 5);
    probe->SetPriority(-7, true);
    // The list runs from the lowest number to the highest, so -7 comes before -5, and -9 later
    // comes before both.
    EXPECT_EQ(Stage().GetCastMembers().front(), probe);
    other->AllowNegativePriority(true);
    other->SetPriority(-9, false);
    EXPECT_EQ(Stage().GetCastMembers().front(), other);
}

TEST_F(CastMemberTest, APriorityChangeDoesNotBringARemovedMemberBack) {
    probe->DeleteOnRemovedFromCast(true);
    Stage().Remove(probe, false);
    // A new priority means a new place in the cast's order. For a member on its way out this must
    // not enter it again, or the deletion due in the next frame would not happen.
    probe->SetPriority(3, false);
    Frame();
    EXPECT_FALSE(probe);
}

TEST_F(CastMemberTest, TheTotalRectangleTakesInTheScaledShadow) {
    probe->SetScale(2, 0);
    probe->SetDropShadow(-4, 6, Color(0, 0, 0), 128);
    // The 50 by 50 member grows around its centre at 125, which gives 75 to 175.
    EXPECT_EQ(probe->GetScaledRect(), Rectangle(75, 75, 100, 100));
    EXPECT_EQ(probe->GetShadowRect(), Rectangle(71, 81, 100, 100));
    // The total reckons with the shadow's offset at twice its size, like the member: 75 - 8 = 67,
    // with 100 + 8 across and 100 + 12 down.
    EXPECT_EQ(probe->GetTotalScreenRect(), Rectangle(67, 75, 108, 112));
}

TEST_F(CastMemberTest, ForceOnScreenPullsTheScaledAreaInside) {
    const struct {
        float scale;
        KvPoint from, to;
        bool touched;
    } cases[] = {
        {1, {-30, 100}, {0, 100}, true},   {1, {750, 100}, {750, 100}, true}, {1, {749, 0}, {749, 0}, false},
        {1, {900, 580}, {750, 550}, true}, {2, {10, 10}, {25, 25}, true},     {2, {740, 540}, {725, 525}, true},
    };
    for (const auto& [scale, from, to, touched] : cases) {
        probe->SetScale(scale, 0);
        probe->Move(from.x, from.y, false);
        Frame();
        // With false the member is left where it is, otherwise the next call would find nothing to
        // correct.
        EXPECT_FALSE(probe->ForceOnScreen(false));
        EXPECT_EQ(probe->ForceOnScreen(true), touched);
        EXPECT_EQ(probe->Position(), to);
        Frame();
        EXPECT_TRUE(MatchesFullRepaint());
    }
    // Being pulled inside is a correction and not a move: it leaves no distance behind and tells
    // no listener.
    EXPECT_EQ(probe->GetPrevDistance(), 0);
    EXPECT_EQ(ear.Heard({"moved"}), Calls{});
}

TEST_F(CastMemberTest, ChangesThatShrinkOrTakeAwayAMemberLeaveNoStalePixels) {
    Cast elsewhere(&Manager(), nullptr);
    const std::function<void(Probe*)> changes[] = {
        [](Probe* p) { p->SetRotation(0); },
        [](Probe* p) { p->RotateTo(0, 0, nullptr); },
        [](Probe* p) { p->SetDropShadow(0, 0, Color(), 0); },
        [](Probe* p) { p->SetScale(0.5F, 0); },
        [&](Probe* p) { p->SetCast(&elsewhere); },
        [](Probe* p) { delete p; },
    };
    for (const auto& change : changes) {
        Probe* changed = AddProbe();
        // The index of the change gives each member a place of its own, from x 100 to 600.
        changed->Move(100 * static_cast<int>(1 + &change - changes), 300, false);
        changed->SetRotation(30);
        changed->SetDropShadow(9, 9, Color(), 128);
        // The turned member and its shadow must have been drawn once, or the change could leave
        // nothing behind.
        RunFor(20);
        change(changed);
        Frame();
        EXPECT_TRUE(MatchesFullRepaint()) << "change " << &change - changes;
    }
}

TEST_F(CastMemberTest, AMemberThatReachesInFromOffTheScreenIsNotTakenForAbsent) {
    Rectangle farAway(700, 500, 10, 10);
    probe->Move(-60, 100, false);
    probe->MarkDirty();
    // The box runs from -60 to -10, wholly off the screen, so the mark is dropped. At scale 3 the
    // member reaches from -110 to 40 and has to be taken into account, even though the area asked
    // about is far away.
    EXPECT_TRUE(probe->UpdateIfNeeded(&Manager(), &farAway, false));
    EXPECT_FALSE(probe->IsDirty());
    probe->SetScale(3, 0);
    EXPECT_FALSE(probe->UpdateIfNeeded(&Manager(), &farAway, false));
}

TEST_F(CastMemberTest, AFlaggedMemberIsDeletedOnlyOnceItIsOnNoCast) {
    probe->DeleteOnRemovedFromCast(true);
    // The cast is looked at in the next frame, not at removal. Back on the stage by then, the
    // member is reported with 0 and lives on.
    probe->SetCast(nullptr);
    probe->SetCast(&Stage());
    Frame();
    EXPECT_EQ(ear.Heard(), Calls{"removed 0"});
    ASSERT_TRUE(probe);

    probe->SetCast(nullptr);
    Frame();
    EXPECT_EQ(ear.Heard(), Calls{"removed 1"});
    EXPECT_FALSE(probe);
}

TEST_F(CastMemberTest, ARemoveListenerThatThrowsIsForgotten) {
    ear.reaction = [](const std::string&) { throw std::runtime_error("no"); };
    // The exception must not get out of Frame. The listener is dropped after it, so the second
    // removal is not heard.
    for (int round = 0; round < 2; ++round) {
        probe->SetCast(nullptr);
        Frame();
        probe->SetCast(&Stage());
    }
    EXPECT_EQ(ear.Heard(), Calls{"removed 0"});
}

TEST_F(CastMemberTest, AGroupIsHiddenShownAndDeletedTogetherEvenInACircle) {
    const Weak<Probe> child = AddProbe();
    const Weak<Probe> grandchild = AddProbe();
    const Weak<Probe> dead = AddProbe();
    Tile homeless(nullptr, {0, 0, 5, 5}, 1);
    homeless.AddToGroup(grandchild);
    // Without a cast there is nobody to carry out the deletion, so the grandchild lives on. Hiding
    // needs no cast and works.
    homeless.GroupSafeDelete();
    Frame();
    ASSERT_TRUE(grandchild);
    homeless.GroupHide();
    EXPECT_FALSE(grandchild->IsVisible());
    homeless.GroupShow(true);

    // The child is added twice and removed once, so it still belongs to the group afterwards.
    for (Probe* member : {child.Get(), dead.Get(), child.Get()}) probe->AddToGroup(member);
    probe->RemoveFromGroup(child);
    child->AddToGroup(grandchild);
    // Closes the circle back to the probe. Each group call must come to an end in it, and
    // GroupHide must not hide the member it was called on.
    grandchild->AddToGroup(probe);
    // A member deleted on its own has to vanish from the group too, or the calls below would reach
    // freed memory.
    delete dead.Get();

    probe->GroupHide();
    EXPECT_TRUE(probe->IsVisible());
    EXPECT_FALSE(child->IsVisible());
    probe->GroupShow(true);
    EXPECT_TRUE(child->IsVisible());

    probe->GroupSafeDelete();
    Frame();
    EXPECT_FALSE(probe || child || grandchild);
}

TEST_F(CastMemberTest, ABroadcastCarriesItsArgumentsToTheSiblings) {
    Calls calls;
    // Declared after calls, so it is destroyed first and cannot write to a list that is gone.
    const Spy sibling(&Stage(), calls, "sibling", {0, 0, 5, 5}, 1);
    probe->BroadcastToSiblings(probe, u"score", 42);
    EXPECT_EQ(calls, Calls{"sibling.broadcast 42"});
}

// Plays each scene once to learn its calls, then again for every one of them, with the member deleted in that call.
TEST_F(CastMemberTest, AMemberMayBeDeletedFromAnyCallback) {
    const auto dragTo = [&](int x) {
        probe->AllowDragging(true);
        probe->AllowClicks(true);
        probe->SetMouseDownAdjustment(1, 1);
        MovePointer(110, 110);
        Press(110, 110);
        MovePointer(x, 110);
        Release(x, 110);
    };
    const std::function<void()> scenes[] = {
        [&] { dragTo(112); },
        [&] { dragTo(130); },
        [&] { dragTo(300); },
        [&] { dragTo(500); },
        [&] {
            // Without dragging this is a tracked press that leaves the member and comes back
            // before the release.
            Press(110, 110);
            MovePointer(300, 110);
            MovePointer(140, 110);
            Release(140, 110);
        },
        [&] {
            probe->SetMoveCue();
            probe->SetReceiver(&ear);
            probe->MoveTo(0, 0, 20, nullptr, 1.0F, 0);
        },
        [&] { probe->SetVelocity(90, 0, false, 0, 600); },
        [&] {
            probe->BeginCycle();
            probe->SetTimeCue(10);
            probe->ChangeState(1);
            probe->RotateTo(90, 20, &ear);
            probe->ScaleTo(2, 20, &ear, 0);
            probe->FadeOut(0, 20, &ear);
            probe->SetBlinkCue();
            probe->ChangeBlinkState(BlinkState::On);
        },
        [&] {
            probe->Hide();
            probe->FadeShow(255, 10, &ear);
        },
        [&] { Stage().SafeDelete(probe); },
    };
    Stage().AddReceiver(&ear);

    for (const auto& scene : scenes) {
        size_t callsInScene = 0;
        // Round 0 deletes nothing, as the count is at least 1 when the reaction runs, and its
        // result sets the number of further rounds. Round n deletes the member inside call n.
        for (size_t fatalCall = 0; fatalCall <= callsInScene; ++fatalCall) {
            ear.reaction = nullptr;
            delete probe.Get();
            probe = AddProbe();
            ear.reaction = [&](const std::string&) {
                if (ear.calls.size() == fatalCall) delete probe.Get();
            };
            scene();
            RunFor(30);

            if (fatalCall == 0) callsInScene = ear.calls.size();
            // After the deletion no further call may come, so the count has to stay at the fatal
            // one.
            EXPECT_EQ(ear.calls.size(), fatalCall == 0 ? callsInScene : fatalCall) << "scene " << &scene - scenes;
        }
        EXPECT_GT(callsInScene, 0U);
    }
    // The last reaction refers to variables of the loops that have just ended, so it must not run
    // again.
    ear.reaction = nullptr;
}

}  // namespace
}  // namespace Kv::Test
