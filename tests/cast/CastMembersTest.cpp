/*
 * Checks how a Cast keeps its member list: order, delayed removal and deletion, broadcasts,
 * hiding, stepping, pausing, the frame counter and exceptions thrown by members. Spies, the
 * fixture in its listener roles and a few local subclasses append short strings to one shared
 * list, and Heard() hands over what has arrived since the previous call, so a test reads as act,
 * then compare. Removal notices and safe deletions wait for the end of a frame, so where Frame()
 * stands between a call and its check is part of what is tested.
 */
#include <memory>
#include <stdexcept>

#include "cast/CastFixture.h"
#include "cast/CastMemberText.h"
#include "cast/MemberWatcher.h"
#include "cast/listeners/RemoveListener.h"

namespace Kv::Test {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// The fixture is remove listener and watcher at once, so both kinds of notice land in the same
// list as the spies' own entries and their order can be compared. Its casts to Spy hold only while
// nothing but spies reports here or stands on the stage when Order() runs.
class CastMembersTest : public CastFixture, public RemoveListener, public MemberWatcher {
protected:
    void Remove(CastMember* member, bool deleted) override {
        calls.push_back(Call(static_cast<Spy*>(member)->name + ".removed", deleted));
        // Runs after the note is written, so a callback that removes further members cannot get
        // its entries in ahead of this one. Calling an empty std::function would throw, hence the
        // test.
        if (onRemove) onRemove(member);
    }
    void OptionsRulesCheck(CastMember* member) override {
        calls.push_back(static_cast<Spy*>(member)->name + ".doomed");
    }

    Spy* AddWatched(const std::string& name) {
        Spy* member = AddSpy(name);
        member->SetRemoveListener(this);
        return member;
    }

    // Joins the names from front to back; one-letter names keep the result readable, as in "dbca".
    std::string Order() {
        std::string names;
        for (CastMember* member : Stage().Snapshot()) names += static_cast<Spy*>(member)->name;
        return names;
    }

    std::function<void(CastMember*)> onRemove;
};

// A lower priority number stands further forward, and a member goes in front of those with an
// equal number. Adding a (5), b (3), c (5) and d (1) gives "a", "ba", "bca" and "dbca". Adding a
// again or adding null changes nothing, and the cursor stays out of the list.
TEST_F(CastMembersTest, NewAndResortedMembersStandInFrontOfTheirEquals) {
    Spy* a = AddSpy("a", 5);
    // Taken while the list holds one member and compared at the end, so the reference must go on
    // showing the live list through insertions, a resort and a deletion.
    const std::vector<CastMember*>& list = Stage().GetCastMembers();
    Spy* b = AddSpy("b", 3);
    Spy* c = AddSpy("c", 5);
    Spy* d = AddSpy("d", 1);
    Stage().Add(a);
    Stage().Add(nullptr);
    const CursorTile cursor(&Stage(), {0, 0, 4, 4}, kRed);
    EXPECT_EQ(Order(), "dbca");

    // Moving a from 5 to 3 puts it in front of b, which is also at 3, giving "dabc". Deleting d
    // directly must take it off the list too, without a call to Remove.
    a->SetPriority(3, false);
    delete d;
    EXPECT_EQ(Order(), "abc");
    EXPECT_EQ(list, (std::vector<CastMember*>{a, b, c}));
    EXPECT_EQ(Stage().Size(), 3);
}

// A removed member leaves the list at once, but its listener hears of it at the end of the frame,
// and the latest removal is reported first: a goes before b, so b is told before a. Until then
// RemovedMembersContains finds it. The unique_ptrs keep ownership, as plain removal does not
// delete these members.
TEST_F(CastMembersTest, RemovedMembersAreToldAtTheEndOfTheFrameLastFirst) {
    const std::unique_ptr<Spy> a(AddWatched("a"));
    const std::unique_ptr<Spy> b(AddWatched("b"));
    const std::unique_ptr<Spy> silent(AddWatched("silent"));
    Stage().Remove(a.get(), false);
    b->SetCast(nullptr);
    // Passing true leaves the listener without a notice, which is why "silent" never turns up
    // below.
    Stage().Remove(silent.get(), true);
    EXPECT_EQ(Stage().Size(), 0);
    EXPECT_TRUE(Stage().RemovedMembersContains(a.get()));
    EXPECT_EQ(Heard(), Calls{});

    Frame();
    EXPECT_EQ(Heard(), (Calls{"b.removed 0", "a.removed 0"}));
    EXPECT_FALSE(Stage().RemovedMembersContains(a.get()));

    // A priority change normally resorts the list, so it must not bring back a member that no
    // longer has a cast.
    a->SetPriority(9, false);
    EXPECT_EQ(a->GetCast(), nullptr);
    EXPECT_EQ(Stage().Size(), 0);
}

TEST_F(CastMembersTest, RemoveAllClearsTheScreenAndLeavesEachMemberOnNoCast) {
    const std::unique_ptr<Spy> front(AddWatched("front"));
    const std::unique_ptr<Spy> back(AddWatched("back"));
    front->SetPriority(1, false);
    Frame();
    Stage().RemoveAll();
    EXPECT_EQ(Stage().Size(), 0);
    EXPECT_EQ(Heard(), Calls{});

    Frame();
    EXPECT_EQ(Heard(), (Calls{"back.removed 0", "front.removed 0"}));
    EXPECT_TRUE(MatchesFullRepaint());
    // The point lies inside a spy's default rectangle, so seeing the background there shows that
    // the area was repainted after the members left.
    EXPECT_EQ(Pixel(110, 110), BackgroundPixel(110, 110));
    front->SetPriority(3, false);
    EXPECT_EQ(front->GetCast(), nullptr);
    EXPECT_EQ(Stage().Size(), 0);
}

// Two removals, each followed by a return, give a single notice. The member is set to be deleted
// on removal, yet it lives because it is on the cast again when the frame ends.
TEST_F(CastMembersTest, MemberThatIsBackByTheEndOfTheFrameIsToldOnceAndSurvives) {
    Spy* member = AddWatched("a");
    member->DeleteOnRemovedFromCast(true);
    for (int round = 0; round < 2; ++round) {
        Stage().Remove(member, false);
        Stage().Add(member);
    }
    Frame();
    EXPECT_EQ(Heard(), Calls{"a.removed 0"});
    EXPECT_EQ(member->GetCast(), &Stage());
}

TEST_F(CastMembersTest, MemberRemovedByANoticeIsToldInTheNextFrame) {
    Spy* first = AddWatched("first");
    const Weak<CastMember> second = AddWatched("second");
    // This callback runs inside the notice for first, so second joins the queue while that queue
    // is being worked off and has to wait for the next frame. It runs once more in the notice for
    // second itself, where the repeated SafeDelete must not lead to another notice.
    onRemove = [&](CastMember*) { Stage().SafeDelete(second); };
    Stage().SafeDelete(first);
    Frame();
    EXPECT_EQ(Heard(), Calls{"first.removed 1"});
    Frame();
    EXPECT_EQ(Heard(), Calls{"second.removed 1"});
    EXPECT_FALSE(second);
}

// SafeDelete has four cases here: a member on the stage or already queued for removal dies at the
// end of the stage's frame, one on another cast waits for that cast's cycle, and one without a
// cast has nothing to wait for and dies at once.
TEST_F(CastMembersTest, SafeDeleteWaitsForTheFrameOfWhicheverCastKnowsTheMember) {
    Cast other(&Manager(), nullptr);
    const Weak<CastMember> listed = AddSpy("listed");
    const Weak<CastMember> queued = AddSpy("queued");
    const Weak<CastMember> loose = new CastMember;
    const Weak<CastMember> foreign = new CastMember(&other, 0, 0, 1);
    queued->SetCast(nullptr);
    for (CastMember* member : {listed, queued, loose, foreign}) Stage().SafeDelete(member);
    EXPECT_TRUE(listed && queued && foreign);
    EXPECT_FALSE(loose);

    Frame();
    EXPECT_FALSE(listed || queued);
    EXPECT_TRUE(foreign);
    other.EndAnimationCycle();
    EXPECT_FALSE(foreign);
}

// Each member is shown to the watcher before it is gone, beginning with priority 9 at the back.
// The last frame checks that no pixels of theirs remain.
TEST_F(CastMembersTest, DestroyShowsEachMemberToTheWatcherFromTheBackAndErasesThem) {
    AddSpy("back", 9);
    AddSpy("front", 1);
    Frame();
    Stage().DestroyCastMembers(this);
    EXPECT_EQ(Heard(), (Calls{"back.doomed", "front.doomed"}));
    EXPECT_EQ(Stage().Size(), 0);
    Frame();
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(CastMembersTest, DyingCastTakesAlongWhatItsMembersDestructorsRelease) {
    struct Owner : CastMember {
        using CastMember::CastMember;
        ~Owner() override {
            // The cast is being destroyed when this runs, so the member deleted here must drop off
            // its list, or the cast would delete it a second time.
            delete deletedOutright;
            // Needs the cast to be reachable from a member that it is destroying, and to accept a
            // new deletion at that late point.
            GetCast()->SafeDelete(deletedSafely);
        }
        CastMember* deletedOutright = nullptr;
        CastMember* deletedSafely = nullptr;
    };
    auto cast = std::make_unique<Cast>(&Manager(), nullptr);
    auto* owner = new Owner(cast.get(), 0, 0, 9);
    owner->deletedOutright = new CastMember(cast.get(), 0, 0, 1);
    const Weak<CastMember> released = owner->deletedSafely = new CastMember(cast.get(), 0, 0, 2);
    CastMember survivor(cast.get(), 0, 0, 1);
    // The survivor lives on the stack, so the cast must not delete it. It is still queued when the
    // cast goes and has to end up with a null cast instead of a dangling one.
    cast->Remove(&survivor, true);

    cast.reset();
    EXPECT_FALSE(released);
    EXPECT_EQ(survivor.GetCast(), nullptr);
}

// The receivers are fixed when the broadcast starts: leaver still hears it after being taken off
// by the sender's reaction, and newcomer does not. The sender is among its own receivers.
TEST_F(CastMembersTest, BroadcastReachesTheMembersOfThatMomentEachWithAllArguments) {
    Spy* sender = AddSpy("sender", 1);
    const std::unique_ptr<Spy> leaver(AddSpy("leaver", 2));
    sender->reaction = [&](const std::string&) {
        leaver->SetCast(nullptr);
        AddSpy("newcomer", 3);
    };
    Stage().BroadcastToMembers(sender, u"score", 42);
    EXPECT_EQ(Heard(), (Calls{"sender.broadcast 42", "leaver.broadcast 42"}));

    // Without this the second broadcast would add yet another newcomer.
    sender->reaction = nullptr;
    // NOLINTNEXTLINE(modernize-use-nullptr): a game's 0 picks the va_list form, which must still pass the number.
    sender->BroadcastToSiblings(sender, u"score", 0);
    EXPECT_EQ(Heard(), (Calls{"sender.broadcast 0", "newcomer.broadcast 0"}));
}

TEST_F(CastMembersTest, RestoreBringsBackExactlyWhatWasHiddenAtItsOldAlpha) {
    Spy* shown = AddSpy("shown");
    Spy* hidden = AddSpy("hidden");
    shown->SetAlpha(180);
    hidden->Hide();

    // When waitMs is below hideMs, the restore interrupts a hide that is still running: with 50 of
    // 100 ms gone the member is still visible. With hideMs 0 it is hidden after the wait.
    struct Case {
        int hideMs, waitMs, restoreMs;
    };
    for (const Case c : {Case{0, 50, 0}, {0, 50, 100}, {100, 200, 0}, {100, 200, 100}, {100, 50, 0}, {100, 50, 100}}) {
        SCOPED_TRACE(Call("case", c.hideMs, c.waitMs, c.restoreMs));
        Stage().HideVisible(c.hideMs);
        RunFor(c.waitMs);
        EXPECT_EQ(shown->IsVisible(), c.waitMs < c.hideMs);

        Stage().RestoreHidden(c.restoreMs);
        RunFor(300);
        EXPECT_TRUE(shown->IsVisible());
        EXPECT_EQ(shown->GetAlpha(), 180);
        // This member was hidden before HideVisible, so restoring must not bring it up.
        EXPECT_FALSE(hidden->IsVisible());

        shown->FadeOut(180, 1, nullptr);
        Frame();
        EXPECT_TRUE(shown->IsVisible()) << "the interrupted hiding took effect after a later fade";
    }
}

TEST_F(CastMembersTest, StepsRunBackToFrontAndSkipThePausedTheRemovedAndTheNew) {
    // A cursor that notes its steps, to show that it is stepped after the members and also during
    // a pause.
    struct Pointer : CursorTile {
        Pointer(Cast* cast, Calls& calls) : CursorTile(cast, {0, 0, 10, 10}, kGreen), calls(calls) {}
        void Animate(uint32_t now) override {
            calls.push_back("cursor.step");
            CursorTile::Animate(now);
        }
        Calls& calls;
    };
    Spy* front = AddSpy("front", 1);
    const std::unique_ptr<Spy> middle(AddSpy("middle", 2));
    Spy* back = AddSpy("back", 3);
    front->notesSteps = middle->notesSteps = back->notesSteps = true;
    front->SetPauseable(false);
    const Pointer cursor(&Stage(), calls);
    Frame();
    // Drops the notes of the first frame, so the next check sees the paused step alone.
    Heard();
    Stage().Animate(1, true, 0);
    EXPECT_EQ(Heard(), (Calls{"front.step", "cursor.step"}));

    // Unlike a broadcast, the walk skips a member that was removed before its turn. The newcomer's
    // priority of 2 puts it between back and front, where a walk over the live list would have
    // reached it.
    back->reaction = [&](const std::string&) {
        middle->SetCast(nullptr);
        AddSpy("newcomer", 2)->notesSteps = true;
    };
    Frame();
    EXPECT_EQ(Heard(), (Calls{"back.step", "front.step", "cursor.step"}));
}

// The number after pause and resume is the member's visibility at that moment. The one that was
// hidden beforehand stays hidden on resume, and the one that cannot be paused stays visible
// throughout. Each shift carries the 70 ms that the pause lasted.
TEST_F(CastMembersTest, PauseHidesThoseWhoAskForItAndResumeShowsOnlyThem) {
    AddSpy("shy", 1)->HideOnPause(true);
    Spy* hidden = AddSpy("hidden", 2);
    hidden->HideOnPause(true);
    hidden->Hide();
    Spy* running = AddSpy("running", 3);
    running->HideOnPause(true);
    running->SetPauseable(false);
    AddSpy("last", 4)->HideOnPause(true);
    // The last member stands behind running and is told after it, yet is already hidden here, so
    // all hiding is done before the notices reach this point. On resume it is already visible
    // again.
    running->reaction = [&](const std::string& what) {
        EXPECT_EQ(Stage().GetCastMembers().back()->IsVisible(), what != "pause") << what;
    };

    Manager().PauseMode(true, false);
    EXPECT_EQ(Heard(), (Calls{"shy.pause 0", "hidden.pause 0", "running.pause 1", "last.pause 0"}));
    RunFor(70);
    Manager().PauseMode(false, false);
    EXPECT_EQ(Heard(), (Calls{"shy.resume 1", "hidden.resume 0", "running.resume 1", "last.resume 1", "shy.shift 70",
                              "hidden.shift 70", "running.shift 70", "last.shift 70"}));
}

TEST_F(CastMembersTest, FrameRateIsTwiceTheFramesOfAPeriodOfMoreThanHalfASecond) {
    Stage().Start();
    Stage().ShowFPS(false, App().fontNormal);
    Stage().ShowFPS(true, nullptr);
    ASSERT_EQ(Stage().Size(), 0);
    Stage().ShowFPS(true, App().fontNormal);
    const Weak<CastMemberText> text = static_cast<CastMemberText*>(Stage().GetCastMembers().at(0));

    // These 28 frames, the one at exactly 500 ms and the one at 501 ms make 30, and twice that is
    // 60. At 500 ms the period is not yet over half a second, so that call still returns 0.
    for (int frame = 0; frame < 28; ++frame) Stage().Animate(0, false, 0);
    Clock::Step(500);
    EXPECT_EQ(Stage().Animate(0, false, 0), 0);
    Clock::Step(1);
    EXPECT_EQ(Stage().Animate(0, false, 57), 60);
    EXPECT_EQ(text->GetText(), u"FPS: 60, Ave: 57");

    Stage().RemoveAll();
    Frame();
    EXPECT_FALSE(text);
}

class CastGuardTest : public CastFixture {
protected:
    // Left empty so that each test can open the log and choose its settings before it calls Start
    // itself.
    void SetUp() override {}

    // The thrower stands behind front and so steps first; a later "front.step" proves that the
    // walk survived the exception.
    void AddThrower() {
        AddSpy("front", 1)->notesSteps = true;
        Spy* thrower = AddSpy("thrower", 2);
        thrower->notesSteps = true;
        thrower->reaction = [](const std::string&) { throw std::runtime_error("step"); };
    }
};

TEST_F(CastGuardTest, ThrowingMembersAreLoggedAndTheWalkGoesOn) {
    struct Stubborn : CastMember {
        using CastMember::CastMember;
        void RemovedFromCast() override { throw std::runtime_error("notice"); }
    };
    OpenLog();
    Start({.settings = "usedebugvar=1"});
    AddThrower();
    const Weak<CastMember> doomed = AddSpy("doomed");
    Stubborn stubborn(&Stage(), 0, 0, 1);
    Stage().SafeDelete(doomed);
    // Queued after doomed and therefore told first, so its exception comes before doomed is dealt
    // with, and doomed must still be deleted.
    stubborn.SetCast(nullptr);

    Frame();
    EXPECT_EQ(Heard(), (Calls{"thrower.step", "front.step"}));
    EXPECT_FALSE(doomed);
    EXPECT_THAT(ReadLog(), HasSubstr("WARNING: In Cast Animate, uninitialized cast member caused an exception.  "));
    EXPECT_THAT(ReadLog(), HasSubstr("WARNING: Exception in RemovedFromCast trying to use an object already deleted"));
}

TEST_F(CastGuardTest, TheStepGuardCanBeSwitchedOff) {
    Start({.settings = "usecastanimatetrycatch=0"});
    AddThrower();
    // With the guard off, the member's exception passes through Animate to the caller.
    EXPECT_THROW(Stage().Animate(1, false, 0), std::runtime_error);
}

TEST_F(CastGuardTest, DumpListsTheMembersFrontToBack) {
    OpenLog();
    Start();
    // Added first but placed behind ghost, so the expected order in the log comes from priority
    // and not from insertion.
    AddSpy("", 2)->SetName(u"tree");
    Spy* ghost = AddSpy("", 1);
    ghost->SetName(u"ghost");
    ghost->Hide();
    Stage().Dump();
    EXPECT_THAT(ReadLog(), ContainsRegex("START Cast::Dump, Cast Name: GameCast, Cast Size: 2.*"
                                         "CastMember Name: ghost, visible: 0.*"
                                         "CastMember Name: tree, visible: 1.*END Cast::Dump"));
}

}  // namespace
}  // namespace Kv::Test
