/*
 * Checks who receives input on a Cast: mouse presses, moves and hovering, pad events, keys, drops
 * on receivers and everything around dialogs. Spies and dialogs note what they hear, and a catcher
 * set on the stage notes what is passed on to it afterwards, so the shared list shows both the
 * receiver and the order. Some tests go through the fixture's Press, MovePointer and Release,
 * others call the stage directly to pick out a single step. Since presses and hovering leave state
 * behind, the order of the calls within a test matters.
 */
#include <memory>

#include "cast/CastFixture.h"
#include "cast/listeners/DialogAttachListener.h"
#include "cast/listeners/InputCatcher.h"
#include "cast/listeners/Receiver.h"

namespace Kv::Test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Plays the input catcher and the dialog listener in one object. The flag written after an event
// tells whether a member had taken it, so "down 1" and "down 0" are the two outcomes of a press.
struct Catcher : InputCatcher, DialogAttachListener {
    explicit Catcher(Calls& calls) : calls(calls) {}

    void MouseDown(int, int, int, bool taken) override { Note("down", taken); }
    void MouseUp(int, int, int, bool taken) override { Note("up", taken); }
    void MouseDrag(int, int, bool taken) override { Note("drag", taken); }
    void MouseMove(int, int, bool taken) override { Note("move", taken); }
    void MouseHover(int, int, bool overMember) override { Note("hover", overMember); }
    void MouseHoverEnded(int, int, bool overOther) override { Note("unhover", overOther); }
    void JoystickButtonDown(int, int, int, bool taken) override { Note("padDown", taken); }
    void JoystickButtonUp(int, int, int, bool taken) override { Note("padUp", taken); }
    void JoystickTriggerMove(int a, int b, bool taken) override { Note("trigger", a, b, taken); }
    void JoystickMove(int, int, int, int, bool taken) override { Note("stick", taken); }
    bool KeyDown(SDLKey, SDLMod, unsigned short ch, bool) override { return Note("keyDown", ch); }
    bool KeyUp(SDLKey, SDLMod, unsigned short, bool) override { return Note("keyUp"); }
    void NoReceiverAccepts(CastMember*, bool dropped, bool any) override { Note("refused", dropped, any); }
    void DialogAttached(CastMemberDialog*, int id, bool top) override { Note("attached", id, top); }
    void DialogDetached(CastMemberDialog*, int id, bool top) override { Note("detached", id, top); }

    // Returns true without condition, so the key handlers can note the event and claim it in one
    // statement.
    template <typename... Numbers>
    bool Note(const char* what, Numbers... numbers) {
        calls.push_back(Call(what, numbers...));
        return true;
    }

    // Refers to the fixture's own list, which keeps the catcher's entries in sequence with those
    // of the members.
    Calls& calls;
};

// Lying under the member and accepting it are set separately, so a bin can be in the right place
// and still refuse.
struct Bin : Receiver {
    Bin(const Rectangle& area, bool accepts) : area(area), accepts(accepts) {}

    bool ReceiverContains(int x, int y) override { return area.Contains(x, y); }
    bool ReceiverAccepts(CastMember*, bool) override { return accepts; }

    Rectangle area;
    bool accepts;
};

class CastRoutingTest : public CastFixture {
protected:
    void SetUp() override {
        Start();
        Stage().SetInputCatcher(&catcher);
        Stage().SetDialogAttachListener(&catcher);
    }

    // Puts the dialog on the stage without attaching it; until AttachDialog is called it is an
    // ordinary member covering 300 to 399 in both directions.
    SpyDialog* AddDialog(const std::string& name, int id) {
        return new SpyDialog(&Stage(), calls, name, {300, 300, 100, 100}, id);
    }

    /// Attaches a dialog and waits until it takes presses.
    SpyDialog* Open(const std::string& name, int id, bool modeless = false, bool top = false) {
        SpyDialog* dialog = AddDialog(name, id);
        dialog->modeless = modeless;
        EXPECT_TRUE(Stage().AttachDialog(dialog, modeless, top));
        // A newly attached dialog still ignores presses at 349 ms, so the tests that need a
        // working one wait 350.
        Clock::Step(350);
        // Throws away the notices of attaching, which would otherwise show up in the caller's
        // first check.
        Heard();
        return dialog;
    }

    Catcher catcher{calls};
};

// Hidden and input-refusing members are passed over unasked, an unwilling one is asked and
// declines, and the search stops at the first that takes the press. That member then gets the drag
// and the release even at (700, 500), far outside its rectangle.
TEST_F(CastRoutingTest, PressGoesToTheFrontmostWillingMemberWhichHoldsItUntilTheRelease) {
    AddSpy("hidden", 1)->Hide();
    AddSpy("deaf", 2)->AllowInput(false);
    AddSpy("unwilling", 3)->takes = false;
    AddSpy("willing", 4);
    AddSpy("behind", 5);

    Press(110, 120);
    EXPECT_EQ(Heard(), (Calls{"unwilling.down 110 120 1", "willing.down 110 120 1", "down 1"}));
    // A second button pressed during the hold leaves no entry at all.
    Press(110, 120, SDL_BUTTON_RIGHT);
    MovePointer(700, 500);
    Release(700, 500);
    EXPECT_EQ(Heard(), (Calls{"willing.drag 700 500", "drag 1", "willing.up 700 500 1", "up 1"}));
    EXPECT_TRUE(Stage().GetTakenFlags().mouseDrag && Stage().GetTakenFlags().mouseUp);

    // This press hits no member, so the drag and release that end on top of one still go to none.
    Press(5, 5);
    MovePointer(110, 120);
    Release(110, 120);
    EXPECT_EQ(Heard(), (Calls{"down 0", "drag 0", "up 0"}));
    EXPECT_FALSE(Stage().GetTakenFlags().mouseDrag || Stage().GetTakenFlags().mouseUp);
}

TEST_F(CastRoutingTest, MembersHearOnceThatThePointerEnteredAndOnceThatItLeft) {
    AddSpy("a");
    Spy* b = AddSpy("b", 5, {200, 100, 50, 50});
    // Covers the whole screen in front of the others but allows no mouse moves, so the pointer
    // must work through it.
    AddSpy("glass", 1, {0, 0, 800, 600})->AllowMouseMoves(false);

    MovePointer(110, 110);
    MovePointer(111, 111);
    EXPECT_EQ(Heard(), (Calls{"a.enter", "move 1", "move 1"}));

    // A member that declines the move is told that the pointer entered but does not take it over
    // from a. Once it is willing it hears the entry again, and only then does a hear that the
    // pointer left.
    b->takes = false;
    MovePointer(210, 110);
    b->takes = true;
    MovePointer(211, 110);
    EXPECT_EQ(Heard(), (Calls{"b.enter", "move 1", "b.enter", "a.leave", "move 1"}));

    // Start makes the stage forget where the pointer was: b hears an entry again although the
    // pointer never left it.
    Stage().Start();
    MovePointer(212, 110);
    MovePointer(5, 5);
    EXPECT_EQ(Heard(), (Calls{"b.enter", "move 1", "b.leave", "move 0"}));
    EXPECT_FALSE(Stage().GetTakenFlags().mouseMove);
}

TEST_F(CastRoutingTest, HoverLastsWhileThePointerStaysOnTheMember) {
    AddSpy("a");
    AddSpy("b", 5, {200, 100, 50, 50})->Hide();
    MovePointer(110, 110);
    Heard();
    // Resting for 1100 ms is enough for the hover to begin, and the short move inside the member
    // that follows does not end it.
    RunFor(1100);
    MovePointer(120, 120);
    EXPECT_EQ(Heard(), (Calls{"a.hover", "hover 1", "move 1"}));
    MovePointer(210, 110);
    EXPECT_EQ(Heard(), (Calls{"a.leave", "move 0", "a.unhover", "unhover 1"}));

    Stage().MouseHover(110, 110);
    EXPECT_FALSE(Stage().MouseHoverEnded(110, 110, false));
    // A member covers this point but is hidden, so the catcher is told that the pointer hovers
    // over none.
    Stage().MouseHover(210, 110);
    EXPECT_EQ(Heard(), (Calls{"a.hover", "hover 1", "a.unhover", "unhover 0", "hover 0"}));
}

TEST_F(CastRoutingTest, HoverSurvivesAResortAndEndsWithARemoval) {
    const std::unique_ptr<Spy> member(AddSpy("a"));
    Stage().MouseHover(110, 110);
    Heard();
    member->SetPriority(2, false);
    Frame();
    // The result true means that the hover goes on. The resort changed the member's place in the
    // list, not its hold on the pointer.
    EXPECT_TRUE(Stage().MouseHoverEnded(111, 111, true));

    member->SetCast(nullptr);
    Frame();
    EXPECT_EQ(Heard(), Calls{"a.unhover"});

    // Leaving, it no longer holds the pointer against the member behind it.
    member->SetCast(&Stage());
    AddSpy("b", 9);
    Stage().MouseHover(110, 110);
    member->SetCast(nullptr);
    // With a taken off the cast the hover is over at once, even before the frame that delivers its
    // notice and although b lies under the pointer.
    EXPECT_FALSE(Stage().MouseHoverEnded(111, 111, true));
    Frame();
    EXPECT_EQ(Heard(), (Calls{"a.hover", "hover 1", "a.unhover", "unhover 1"}));
}

// A held press ends with a release at x 10000, far off the 800-pixel screen, so it lies outside
// the member that held it. The hover is ended too, and a later click on empty ground finds nothing
// still held.
TEST_F(CastRoutingTest, SwitchingCastsCancelsAHeldPress) {
    AddSpy("a");
    Cast* game = &Stage();
    Cast menu(&Manager(), nullptr);
    Press(110, 110);
    Stage().MouseHover(110, 110);
    for (Cast* next : {&menu, game}) {
        Manager().SetCast(next);
        Frame();
    }
    const Calls heard = Heard();
    EXPECT_THAT(heard, Contains("a.up 10000 0 1"));
    EXPECT_THAT(heard, Contains("a.unhover"));

    Click(5, 5);
    EXPECT_EQ(Heard(), (Calls{"down 0", "up 0"}));

    Open("d", 7);
    Clock::Step(350);
    Press(310, 310);
    // Stop cancels a press held by a dialog in the same way, without another cast taking over.
    game->Stop();
    EXPECT_THAT(Heard(), Contains("d.up 10000 0 1"));
}

// A modal dialog blocks the pointer but not pad events or keys: the member behind it still gets
// them all. In the stick entries of the member the last number tells whether the position lies on
// it.
TEST_F(CastRoutingTest, PadEventsAndKeysPassAModalDialog) {
    AddSpy("a");
    Open("dialog", 1)->AllowInput(false);

    Stage().JoystickButtonDown(110, 110, 3);
    Stage().JoystickButtonUp(110, 110, 3);
    Stage().JoystickTriggerMove(1, 2, 3, 4);
    Stage().JoystickMove(110, 110, 5, 6, 7, 8);
    TapKey(SDLK_a, u'a');
    EXPECT_EQ(Heard(), (Calls{"a.padDown 3", "padDown 1", "a.padUp 3", "padUp 1", "a.trigger 1 4", "trigger 1 4 1",
                              "a.stick 5 6 7 8 1", "stick 1", "a.keyDown 97", "a.keyUp"}));
}

TEST_F(CastRoutingTest, WhatNoMemberTakesReachesTheCatcher) {
    Spy* member = AddSpy("a");
    Stage().JoystickMove(110, 110, 0, 0, 0, 0);
    member->takes = false;
    member->AllowKeystrokes(false);
    Heard();

    // At (5, 5) the member is not under the position. It hears nothing of the buttons, but
    // triggers and stick moves are offered to it all the same, and it declines them.
    Stage().JoystickButtonDown(5, 5, 3);
    Stage().JoystickButtonUp(5, 5, 3);
    Stage().JoystickTriggerMove(1, 2, 3, 4);
    Stage().JoystickMove(5, 5, 5, 6, 7, 8);
    // The result is true because the catcher claims the key; without a catcher the same call
    // returns false below.
    EXPECT_TRUE(Stage().KeyDown(SDLK_a, KMOD_NONE, u'a', true));
    EXPECT_TRUE(Stage().KeyUp(SDLK_a, KMOD_NONE, 0, true));
    EXPECT_EQ(Heard(), (Calls{"padDown 0", "padUp 0", "a.trigger 1 4", "trigger 1 4 0", "a.stick 5 6 7 8 0", "stick 0",
                              "keyDown 97", "keyUp"}));
    const Cast::TakenFlags& taken = Stage().GetTakenFlags();
    EXPECT_FALSE(taken.joystickButtonDown || taken.joystickButtonUp || taken.joystickTriggerMove || taken.joystickMove);

    Stage().SetInputCatcher(nullptr);
    EXPECT_FALSE(Stage().KeyDown(SDLK_a, KMOD_NONE, u'a', true));
}

TEST_F(CastRoutingTest, DropPrefersTheCentreThenTheQuarterPoints) {
    // Its centre is (125, 125), its quarter points lie at 112 and 136.
    Spy* member = AddSpy("a");
    Bin corner({136, 136, 1, 1}, true);
    Bin centre({125, 125, 1, 1}, true);
    Bin picky({0, 0, 800, 600}, false);
    for (Bin* bin : {&picky, &corner, &centre}) Stage().AddReceiver(bin);
    // Without a preceding Dragging call no receiver is found, and the refusal reports that none
    // lay underneath.
    EXPECT_EQ(Stage().DetermineReceiverOnDrag(member), nullptr);
    EXPECT_EQ(Heard(), Calls{"refused 1 0"});

    Stage().Dragging(member);
    // The bin at the centre wins although the one at a quarter point was added before it. The
    // picky bin covers both points but accepts nothing, so it does not block them.
    EXPECT_EQ(Stage().DetermineReceiverOnDrag(member), &centre);
    // A click ignores position and takes the first bin in order of adding that accepts, which is
    // corner after picky.
    EXPECT_EQ(Stage().DetermineReceiverOnClick(member), &corner);
    // A restricted receiver is passed over until the restriction is lifted, so the drop falls back
    // to the quarter point.
    Stage().SetRestrictionOn(&centre);
    EXPECT_EQ(Stage().DetermineReceiverOnDrag(member), &corner);

    Stage().RemoveReceiver(&corner);
    EXPECT_EQ(Stage().DetermineReceiverOnDrag(member), nullptr);
    Stage().RemoveReceiver(&picky);
    EXPECT_EQ(Stage().DetermineReceiverOnDrag(member), nullptr);
    EXPECT_EQ(Stage().DetermineReceiverOnClick(member), nullptr);
    // The first number is 1 for a drag and 0 for a click. The second is 1 for the drag that found
    // the picky bin and 0 once that bin is gone; on the click it is 1 although only the restricted
    // bin remains.
    EXPECT_EQ(Heard(), (Calls{"refused 1 1", "refused 1 0", "refused 0 1"}));

    Stage().LiftRestrictionOn(&centre);
    EXPECT_EQ(Stage().DetermineReceiverOnDrag(member), &centre);
}

TEST_F(CastRoutingTest, DragWithTheMouseEndsOnTheReceiverUnderTheMember) {
    struct Card : Tile {
        using Tile::Tile;
        // The base method stands first so that it runs in every case; the receiver is then enough
        // to make the result true.
        bool Dragged(Receiver* receiver) override { return Tile::Dragged(receiver) || receiver; }
    };
    auto* card = new Card(&Stage(), {100, 100, 50, 50}, 5, kRed);
    card->AllowInput(true);
    card->AllowDragging(true);
    Bin bin({400, 300, 100, 100}, true);
    Stage().AddReceiver(&bin);

    Press(110, 110);
    // The pointer moves by (310, 210), which takes the card from (100, 100) to (410, 310). Its
    // centre at (435, 335) is then inside the bin.
    MovePointer(420, 320);
    Release(420, 320);
    RunFor(400);
    EXPECT_EQ(card->GetReceiver(), &bin);
    EXPECT_EQ(Pixel(410, 310), kRed);
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(CastRoutingTest, ModalDialogTakesThePointerAndIgnoresPressesAtFirst) {
    AddSpy("a");
    MovePointer(110, 110);
    Press(110, 110);
    Heard();
    // Attaching a modal dialog cuts off the press held by the member behind: it gets a release far
    // off the screen and is told that the pointer left.
    EXPECT_TRUE(Stage().AttachDialog(AddDialog("d", 7), false, false));
    EXPECT_EQ(Heard(), (Calls{"attached 7 0", "a.up 10000 10000 1", "a.leave"}));

    // One millisecond before the limit the press is swallowed, and not even the catcher hears of
    // it.
    Clock::Step(349);
    Stage().MouseDown(310, 310, 1);
    EXPECT_EQ(Heard(), Calls{});
    Click(310, 310);
    EXPECT_EQ(Heard(), (Calls{"d.down 310 310 1", "d.up 310 310 1", "up 1"}));

    // The pointer is now over the member behind, yet that member hears nothing; the dialog is told
    // of a click outside itself.
    MovePointer(111, 111);
    Click(111, 111);
    EXPECT_EQ(Heard(), (Calls{"d.leave", "move 1", "d.outside", "up 0"}));
}

TEST_F(CastRoutingTest, ModelessDialogGetsOnlyLooseDragsAndIsReplacedUnreported) {
    AddSpy("a");
    Open("d", 7, true);
    EXPECT_FALSE(Stage().ModalDialogUp());
    Click(110, 110);
    EXPECT_THAT(Heard(), Contains("a.click"));
    // This drag has no press before it and lies outside the dialog, which still receives it.
    // Clicks on members go past a modeless dialog.
    Stage().MouseDrag(5, 5);
    EXPECT_EQ(Heard(), (Calls{"d.drag 5 5", "drag 1"}));

    // The old modeless dialog makes way without a detach notice, to itself or to the listener.
    EXPECT_TRUE(Stage().AttachDialog(AddDialog("e", 8), false, false));
    EXPECT_EQ(Heard(), Calls{"attached 8 0"});
}

// A dialog can be attached on top only when there is one below, a modal one is not replaced by an
// ordinary attach, and a third finds no room.
TEST_F(CastRoutingTest, DialogsStackTwoHighAndComeOffFromTheTop) {
    SpyDialog* top = AddDialog("top", 2);
    top->modeless = true;
    EXPECT_FALSE(Stage().AttachDialog(top, true, true));
    SpyDialog* lower = Open("lower", 1);
    EXPECT_FALSE(Stage().AttachDialog(top, true, false));
    EXPECT_TRUE(Stage().AttachDialog(top, true, true));
    EXPECT_FALSE(Stage().AttachDialog(AddDialog("third", 3), false, true));
    EXPECT_EQ(Heard(), (Calls{"attached 2 1", "lower.covered"}));
    EXPECT_EQ(Stage().GetDialog(), top->AsDialog());
    // ModalDialogUp counts the modal dialog underneath, while IsModalDialogUp is false because the
    // one on top is modeless.
    EXPECT_TRUE(Stage().ModalDialogUp());
    EXPECT_FALSE(Stage().IsModalDialogUp());

    // Attaching null takes off the topmost dialog and returns true while another is left. That one
    // is reported as attached again and starts a new period of ignoring presses, so the MouseDown
    // below leaves no entry.
    EXPECT_TRUE(Stage().AttachDialog(nullptr, false, false));
    Stage().MouseDown(310, 310, 1);
    EXPECT_EQ(Heard(), (Calls{"top.detach", "detached 2 1", "attached 1 0"}));
    EXPECT_EQ(Stage().GetDialog(), lower->AsDialog());

    EXPECT_FALSE(Stage().AttachDialog(nullptr, false, false));
    EXPECT_FALSE(Stage().AttachDialog(nullptr, false, false));
    EXPECT_EQ(Heard(), (Calls{"lower.detach", "detached 1 0"}));
}

TEST_F(CastRoutingTest, ReleasingTheLowerDialogLeavesTheOneOverIt) {
    SpyDialog* lower = Open("lower", 1);
    SpyDialog* top = Open("top", 2, false, true);
    EXPECT_TRUE(Stage().ReleaseDialog(lower, true));
    // Releasing a dialog that is no longer attached changes nothing and returns false.
    EXPECT_FALSE(Stage().ReleaseDialog(lower, true));
    EXPECT_EQ(Heard(), (Calls{"lower.detach", "detached 1 0"}));
    EXPECT_EQ(Stage().GetDialog(), top->AsDialog());

    EXPECT_TRUE(Stage().ReleaseDialog(top, true));
    EXPECT_EQ(Heard(), (Calls{"top.detach", "detached 2 1"}));

    // Passing false releases the dialog without telling it or the listener.
    EXPECT_TRUE(Stage().ReleaseDialog(Open("quiet", 3), false));
    EXPECT_EQ(Heard(), Calls{});
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

TEST_F(CastRoutingTest, DeletedDialogIsForgottenInSilence) {
    SpyDialog* dialog = Open("d", 1);
    Press(310, 310);
    Heard();
    // The dialog is deleted while it holds a press. The release must then go to no member, and no
    // detach notice may follow.
    delete dialog;
    Release(310, 310);
    Click(310, 310);
    EXPECT_EQ(Heard(), (Calls{"up 0", "down 0", "up 0"}));
}

TEST_F(CastRoutingTest, ForcedDisposalDetachesEveryDialogButLeavesThemOnTheCast) {
    AddSpy("a");
    EXPECT_FALSE(Stage().ForceDialogsDispose(true));
    // Never attached, yet closed and detached as well, since the disposal covers the dialogs on
    // the cast and not just the open one. Both stay on the cast, which with the spy makes three
    // members.
    AddDialog("loose", 1);
    Open("open", 2);
    EXPECT_TRUE(Stage().ForceDialogsDispose(true));
    EXPECT_EQ(Heard(), (Calls{"open.close", "open.detach", "loose.close", "loose.detach"}));
    EXPECT_EQ(Stage().GetDialog(), nullptr);
    EXPECT_EQ(Stage().Size(), 3);

    Stage().ForceDialogsDispose(false);
    EXPECT_THAT(Heard(), Not(Contains("open.close")));
}

}  // namespace
}  // namespace Kv::Test
