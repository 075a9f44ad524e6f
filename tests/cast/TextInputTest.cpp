/*
 * Types into text inputs through the manager and checks the text, the caret, the focus and the
 * clipboard. Takes reports whether a key was used up or passed on, and many tests turn on that
 * difference. The inputs share state: a static list of all of them, one focus and one clipboard,
 * so some tests watch what happens to one input when another is clicked, hidden or deleted. The
 * last test uses a real X display and a second program as the other side of the clipboard.
 */
#include <csignal>

#include "cast/CastMemberTextInput.h"
#include "cast/TextEntry.h"
#include "cast/WidgetFixture.h"
#include "cast/listeners/KeyListener.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

// OnKeyDown gets the part of the text that shows in the field, OnEnterKey the text that was
// entered.
struct Typist : KeyListener {
    void OnEnterKey(CastMember* input, const std::u16string& text) override {
        // The text is read after the input is gone, so the input must pass a string that outlives
        // it.
        if (deletesOnEnter) delete input;
        entered = text;
    }
    void OnKeyDown(CastMember*, SDLKey, SDLMod, unsigned short, bool, const std::u16string& text) override {
        visible = text;
    }

    std::u16string entered, visible;
    bool deletesOnEnter = false;
};

// Makes the text shorter while a key is being handled, which can leave the caret and the scroll
// position past its end.
struct ShorteningInput : CastMemberTextInput {
    void TransformText(std::u16string& text) override {
        if (text.ends_with(u'x')) text = u"z";
    }
};

class TextInputTest : public WidgetFixture {
protected:
    /// A field with room for five characters.
    template <typename Input = CastMemberTextInput>
    Input& AddInput(int maxLength = 20, int y = 100) {
        auto* input = new Input;
        input->Init(font, Width(u"12345") + 4, maxLength);
        input->Move(100, y, true);
        input->SetKeyListener(&typist);
        return *input;
    }

    // Goes straight to the manager; false means that nothing used the key.
    bool Takes(SDLKey key, char16_t ch = 0, SDLMod mod = KMOD_NONE) { return Manager().KeyDown(key, mod, ch); }

    /// In how many of a hundred frames the caret shows.
    int CaretFrames(CastMemberTextInput& input) {
        int shown = 0;
        for (int frame = 0; frame < 100; ++frame) {
            Frame();
            shown += input.GetCaret()->IsVisible();
        }
        return shown;
    }

    Typist typist;
};

TEST_F(TextInputTest, KeysEditTheTextAtTheCaret) {
    CastMemberTextInput& input = AddInput();
    // Lets "-" through, while "+" stays refused. A refused symbol still counts as taken.
    input.SetAllowedSymbols(u"-");
    // Keypad 4 moves the caret left without Num Lock and types a digit with it. The keypad's
    // period deletes the character after the caret even with Num Lock on, here the 4. Backspace at
    // the start and Delete at the end change nothing but are taken.
    const struct {
        SDLKey key;
        char16_t ch;
        SDLMod mod;
        std::u16string text;
    } strokes[] = {
        {SDLK_BACKSPACE, 8, KMOD_NONE, u""},  {SDLK_a, u'a', KMOD_NONE, u"a"},
        {SDLK_PLUS, u'+', KMOD_NONE, u"a"},   {SDLK_MINUS, u'-', KMOD_NONE, u"a-"},
        {SDLK_KP4, 0, KMOD_NONE, u"a-"},      {SDLK_KP4, 0, KMOD_NUM, u"a4-"},
        {SDLK_LEFT, 0, KMOD_NONE, u"a4-"},    {SDLK_KP_PERIOD, u'.', KMOD_NUM, u"a-"},
        {SDLK_RIGHT, 0, KMOD_NONE, u"a-"},    {SDLK_DELETE, 127, KMOD_NONE, u"a-"},
        {SDLK_BACKSPACE, 8, KMOD_NONE, u"a"}, {SDLK_ESCAPE, 27, KMOD_NONE, u"a"},
    };
    for (const auto& [key, ch, mod, text] : strokes) {
        EXPECT_TRUE(Takes(key, ch, mod)) << key;
        EXPECT_EQ(input.GetText(), text) << key;
    }

    input.SetUppercaseOnly(true);
    Type(u"bcdefg");
    EXPECT_EQ(input.GetText(), u"aBCDE") << "the field is full";
    // The listener deletes the input in the middle of its own key handling. The empty stage shows
    // that the caret went too.
    typist.deletesOnEnter = true;
    TapKey(SDLK_RETURN, 13);
    EXPECT_EQ(typist.entered, u"aBCDE");
    EXPECT_EQ(Stage().Size(), 0);
}

TEST_F(TextInputTest, AKeyBeyondTheMaximumLengthIsPassedOn) {
    // The limit of 2 is reached while there is still room in the field, and unlike a refused
    // symbol the third key is passed on.
    CastMemberTextInput& input = AddInput(2);
    Type(u"ab");
    EXPECT_FALSE(Takes(SDLK_c, u'c'));
    EXPECT_EQ(input.GetText(), u"ab");
}

TEST_F(TextInputTest, AScrollingTextKeepsTheCaretInViewAndAClickPlacesIt) {
    auto& input = AddInput<ShorteningInput>();
    input.SetScrollable(true);
    Type(u"abcdefgh");
    EXPECT_EQ(typist.visible, u"defgh");
    // The caret's picture starts 3 pixels left of its place in the text: 97 instead of 100.
    EXPECT_EQ(KvPoint(input.GetCaret()->GetRect()), KvPoint(97 + Width(u"defgh"), 102));

    // The window starts at "d", so a click behind its second character puts the caret behind the
    // fifth of the whole text.
    Click(100 + Width(u"de") + 2, 110);
    Type(u"_");
    EXPECT_EQ(input.GetText(), u"abcde_fgh");
    // Five steps take the caret from 6 to 1. It has then left the window, which follows just far
    // enough to start at "b".
    for (int i = 0; i < 5; ++i) TapKey(SDLK_LEFT);
    EXPECT_EQ(typist.visible, u"bcde_");
    EXPECT_TRUE(MatchesFullRepaint());

    // One step more than needed, so the last has no effect at the end. The x turns the whole text
    // into "z", and the y must land behind it.
    for (int i = 0; i < 9; ++i) TapKey(SDLK_RIGHT);
    Type(u"xy");
    EXPECT_EQ(input.GetText(), u"zy") << "the caret and the window follow a text that got shorter";
    input.Clear();
    EXPECT_EQ(input.GetCaretPixelPos(), -3);
}

TEST_F(TextInputTest, OneInputHasTheFocusAndItsCaretBlinksWhileItIsVisible) {
    CastMemberTextInput& first = AddInput(20, 100);
    CastMemberTextInput& second = AddInput(20, 200);
    // The input made last has the focus until a click moves it.
    Type(u"b");
    Click(110, 110);
    Type(u"a");
    EXPECT_EQ(first.GetText() + second.GetText(), u"ab");
    Click(101, 110);
    Type(u"c");
    EXPECT_EQ(first.GetText(), u"ca") << "a click on the first character puts the caret before it";
    // A caret that is on as long as it is off shows in about half of the hundred frames.
    EXPECT_NEAR(CaretFrames(first), 50, 2);
    EXPECT_EQ(CaretFrames(second), 0);

    first.Hide();
    EXPECT_EQ(CaretFrames(first), 0);
    // Deleting the focused input hands the focus to the one left and shows it again, although it
    // was hidden.
    second.Hide();
    delete &first;
    EXPECT_TRUE(second.HasFocus());
    EXPECT_TRUE(second.IsVisible() && second.GetCaret()->IsVisible());
    second.SetFocus(false);
    EXPECT_FALSE(Takes(SDLK_c, u'c'));
}

TEST_F(TextInputTest, TheCastNeverDeletesACaret) {
    Stage().SafeDelete(&AddInput());
    Frame();
    EXPECT_TRUE(CastMemberTextInput::_allInputs.empty());

    // Gives the caret another place in the order of the stage than it had, so that the clearing
    // does not depend on which of the two it meets first.
    AddInput().GetCaret()->SetPriority(50, false);
    Stage().DestroyCastMembers(nullptr);
    EXPECT_TRUE(CastMemberTextInput::_allInputs.empty());
    EXPECT_EQ(Stage().Size(), 0);
}

TEST_F(TextInputTest, CopyTakesTheWindowOrTheWholeTextAndPasteIsAllOrNothing) {
    CastMemberTextInput& input = AddInput();
    input.SetScrollable(true);
    Type(u"abcdefg");
    // Ctrl+C copies the five characters in the window, Ctrl+Insert the whole text. Shift+Insert
    // then adds all seven again, which makes 14.
    TapKey(SDLK_c, 3, KMOD_LCTRL);
    EXPECT_EQ(TextEntry::GetClipboardText(), u"cdefg");
    TapKey(SDLK_INSERT, 0, KMOD_RCTRL);
    TapKey(SDLK_INSERT, 0, KMOD_LSHIFT);
    EXPECT_EQ(input.GetText(), u"abcdefgabcdefg");

    // Seven more characters would make 21, one above the limit of 20, and "+" is not allowed.
    // Neither text may be inserted in part, and the key is passed on.
    for (const char16_t* refused : {u"1234567", u"a+b"}) {
        TextEntry::SetClipboardText(refused);
        EXPECT_FALSE(Takes(SDLK_v, 22, KMOD_LCTRL));
        EXPECT_EQ(input.GetText(), u"abcdefgabcdefg");
    }
}

class DesktopClipboardTest : public TextInputTest {
protected:
    static std::string ReadByXclip() { return RunCommand({"xclip", "-selection", "clipboard", "-out"}); }

private:
    // A member is constructed before SetUp and destroyed after TearDown, so the display is there
    // for as long as the scene runs.
    Xvfb _display;
};

TEST_F(DesktopClipboardTest, TextCrossesToAndFromAnotherProgram) {
    CastMemberTextInput& input = AddInput();
    input.SetScrollable(true);
    input.SetAllowedSymbols(u"\u00E9\u20AC");
    EXPECT_EQ(TextEntry::GetClipboardText(), u"");

    for (const std::u16string text : {u"plain", u"caf\u00E9 \u20AC"}) {
        input.SetText(text);
        EXPECT_TRUE(Takes(SDLK_INSERT, 0, KMOD_LCTRL));
        EXPECT_EQ(ReadByXclip(), ToUtf8(text));
        EXPECT_EQ(TextEntry::GetClipboardText(), text);
    }

    const std::u16string foreign = u"5 \u20AC each";
    // With -quiet xclip stays in the foreground, so the process started here is the one that owns
    // the clipboard and can be stopped below.
    const Process xclip({"xclip", "-selection", "clipboard", "-in", "-quiet"}, "", ToUtf8(foreign));
    // It takes xclip a moment to become the owner, and until then a paste brings the old text.
    // Clearing first keeps failed tries from adding up.
    EXPECT_TRUE(WaitUntil([&] {
        input.Clear();
        return Takes(SDLK_v, 22, KMOD_LCTRL) && input.GetText() == foreign;
    }));

    // A stopped process still owns the clipboard but answers no requests, so reading must give up
    // after a while. It is resumed afterwards so that it can react to signals again.
    kill(xclip.Id(), SIGSTOP);
    EXPECT_TRUE(WaitUntil([] { return TextEntry::GetClipboardText().empty(); })) << "a frozen owner is given up on";
    kill(xclip.Id(), SIGCONT);
}

}  // namespace
}  // namespace Kv::Test
