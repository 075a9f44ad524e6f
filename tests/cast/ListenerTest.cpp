/*
 * Checks listener interfaces in two ways. The first test installs listeners that override nothing,
 * then drives keys, receiver lookups and the pointer past them and reads a spy's log to see what
 * still arrives. The second calls one object through each of its two listener bases and compares
 * its log with the overload that each call should pick.
 */
#include "cast/CastFixture.h"
#include "cast/listeners/DialogListener.h"
#include "cast/listeners/InputCatcher.h"
#include "cast/listeners/MouseMoveListener.h"
#include "cast/listeners/Receiver.h"
#include "foundation/CueListener.h"

namespace Kv::Test {
namespace {

using ListenerTest = CastFixture;

TEST_F(ListenerTest, ListenersThatOverrideNothingTakeNothing) {
    InputCatcher catcher;
    Receiver receiver;
    MouseMoveListener watcher;
    Stage().SetInputCatcher(&catcher);
    Stage().AddReceiver(&receiver);
    Manager().SetMouseMoveListener(&watcher);
    Spy* member = AddSpy("a");
    // The member refuses keys, so the false results below depend on the catcher leaving them
    // alone.
    member->AllowKeystrokes(false);

    // Keys go on to the script, drops find no target, and the pointer still reaches the members.
    EXPECT_FALSE(Stage().KeyDown(SDLK_a, KMOD_NONE, u'a', true));
    EXPECT_FALSE(Stage().KeyUp(SDLK_a, KMOD_NONE, u'a', true));
    EXPECT_EQ(Stage().DetermineReceiverOnDrag(member), nullptr);
    EXPECT_EQ(Stage().DetermineReceiverOnClick(member), nullptr);
    MovePointer(110, 110);
    Press(110, 110);
    // The button is still held here, so the move is logged as a drag.
    MovePointer(120, 120);
    Release(120, 120);
    EXPECT_EQ(Heard(), (Calls{"a.enter", "a.down 110 110 1", "a.drag 120 120", "a.up 120 120 1", "a.click"}));
}

/// A dialog is both kinds of listener at once.
struct Both : CueListener, DialogListener {
    void Cue(CastMember*, int code, const std::u16string&) override { calls.push_back(Call("cue name", code)); }
    void Cue(CastMember*, int code, int value) override { calls.push_back(Call("cue", code, value)); }
    void DialogItemSet(int, int item, int, const std::u16string&) override { calls.push_back(Call("text", item)); }
    void DialogItemSet(int, int item, int, bool selected) override { calls.push_back(Call("state", item, selected)); }

    Calls calls;
};

TEST_F(ListenerTest, EachOverloadReachesItsOwnFormOnTheSameObject) {
    Both both;
    CueListener& cues = both;
    DialogListener& dialogs = both;
    cues.Cue(nullptr, Cue::SoundEnded, u"bell");
    cues.Cue(nullptr, Cue::FadeInDone, 0);
    // A char16_t pointer converts to bool more readily than to std::u16string, so the literal
    // guards against text being reported as a state.
    dialogs.DialogItemSet(1, 2, 0, u"literal");
    dialogs.DialogItemSet(1, 3, 0, std::u16string(u"string"));
    dialogs.DialogItemSet(1, 4, 0, true);
    EXPECT_EQ(both.calls, (Calls{"cue name 11", "cue 7 0", "text 2", "text 3", "state 4 1"}));
}

}  // namespace
}  // namespace Kv::Test
