/*
 * Exercises two layers of text input: the InputMethod functions, which run one driver and keep a
 * queue of events, and ImeHandler, which handles an event from that queue each frame and applies
 * it to a text field. The first group calls the functions directly. The second runs a small game
 * with a scene, posts events, steps frames and looks at the composition shown, the field's text
 * and the keys that still reach the game.
 */
#include "app/ImeHandler.h"
#include "app/InputMethod.h"
#include "app/Korvane.h"
#include "cast/CastMemberText.h"
#include "support/Scene.h"

namespace Kv::Test {
namespace {

std::string driverCalls;

// The name dies with this function, so finding "Own" later shows that the driver's name was
// copied. The callbacks capture nothing and therefore write to a global.
int StartOwnDriver(int (*available)(), int (*init)()) {
    std::string name = "Own";
    return InputMethod_InitFromOther(
        name.c_str(), available, init, [] { driverCalls += "quit "; }, [] { driverCalls += "reset "; });
}

int Zero() {
    return 0;
}

int Seven() {
    return 7;
}

TEST(InputMethodTest, RunsOneDriverAtATime) {
    // An availability of 0 stops the start; a nonzero result of init is handed back as it is, and
    // the driver does not count as running.
    EXPECT_EQ(StartOwnDriver(Zero, Zero), ImeResult::NotAvailable);
    EXPECT_EQ(StartOwnDriver(Seven, Seven), 7);
    EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);

    InputMethod_PostEvent(ImeMessage::On, nullptr, 0);
    EXPECT_EQ(StartOwnDriver(Seven, Zero), ImeResult::Success);
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_EQ(InputMethod_Init(), ImeResult::AlreadyInitialized);
    EXPECT_STREQ(InputMethod_GetInputMethodName(), "Own");

    for (void (*dropEvents)() : {InputMethod_Reset, InputMethod_Quit}) {
        InputMethod_PostEvent(ImeMessage::On, nullptr, 0);
        // Reset comes first, while the driver still runs. The extra Quit after the loop reaches no
        // driver, which is why the record holds one "quit".
        dropEvents();
        EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    }
    InputMethod_Quit();
    EXPECT_EQ(driverCalls, "reset quit ");

    EXPECT_EQ(InputMethod_Init(), ImeResult::Success);
    EXPECT_STREQ(InputMethod_GetInputMethodName(), "Win32API");
    InputMethod_Reset();
    EXPECT_EQ(InputMethod_GetCurrentMessage(), ImeMessage::Change);
    EXPECT_EQ(std::u16string(InputMethod_GetCurrentEditingString()), u"");
}

TEST(InputMethodTest, QueuesCopiesOfValidEventsInOrder) {
    EXPECT_EQ(InputMethod_PostEvent(ImeMessage::Commit, nullptr, 0), ImeResult::TextMissing);
    EXPECT_EQ(InputMethod_PostEvent(ImeMessage::None, u"a", 0), ImeResult::UnknownMessage);
    std::u16string text = u"abc";
    InputMethod_PostEvent(ImeMessage::Change, text.c_str(), 4);
    InputMethod_PostEvent(ImeMessage::Off, text.c_str(), 4);
    text[0] = u'x';
    ASSERT_EQ(InputMethod_GetEventNumber(), 2);

    EXPECT_EQ(std::u16string(InputMethod_GetCurrentEditingString()), u"abc");
    EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), 4);
    // Off was posted with text and cursor 4 but reads back as null and 0; moving past the end
    // keeps giving None.
    for (const int message : {ImeMessage::Off, ImeMessage::None, ImeMessage::None}) {
        InputMethod_MoveNextEvent();
        EXPECT_EQ(InputMethod_GetCurrentMessage(), message);
        EXPECT_EQ(InputMethod_GetCurrentEditingString(), nullptr);
        EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), 0);
    }
}

struct Field final : TextTarget {
    std::u16string GetText() const override { return text; }
    void SetText(const std::u16string& newText) override { text = newText; }
    Cast* GetCast() const override { return cast; }
    int GetScreenX() const override { return 30; }
    int GetScreenY() const override { return 40; }

    std::u16string text;
    Cast* cast = nullptr;
};

struct KeyCountingGame : Korvane {
    void OnKeyDown(SDLKey, SDLMod, uint16_t) override { keys += "down "; }
    void OnKeyUp(SDLKey, SDLMod, uint16_t) override { keys += "up "; }

    std::string keys;
};

class ImeHandlerTest : public SceneFixture {
protected:
    void SetUp() override {
        Start();
        field.cast = &Stage();
        Application::SetIme(&ime);
        ASSERT_EQ(ime.StartInput(&field, nullptr), 1);
    }
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<KeyCountingGame>(); }

    void Deliver(int message, const std::u16string& text = u"", int cursor = 2) {
        InputMethod_PostEvent(message, text.c_str(), cursor);
        Frame();
    }
    std::u16string Shown() const { return ime.GetCastMemberText()->GetText(); }
    /// What the game sees of a tap on the key.
    std::string Tap(SDLKey key) {
        TapKey(key);
        return std::exchange(static_cast<KeyCountingGame&>(App()).keys, "");
    }

    Field field;
    ImeHandler ime;
};

TEST_F(ImeHandlerTest, ShownAndCommittedTextIsCutToTwelveCharactersInAll) {
    // The limit is 12 UTF-16 units. With 10 held, "abc" gives "ab"; an emoji takes two units, so
    // after "a" it no longer fits and is left out whole. A field already past the limit takes
    // nothing more but keeps its text.
    const struct {
        std::u16string held, posted, taken;
    } cases[] = {
        {u"Player", u"abc", u"abc"},           {u"0123456789", u"abc", u"ab"},
        {u"0123456789", u"a\U0001F600", u"a"}, {u"0123456789ab", u"abc", u""},
        {u"0123456789abcdef", u"abc", u""},    {u"", std::u16string(1000, u'x'), std::u16string(12, u'x')},
    };
    for (const auto& c : cases) {
        field.text = c.held;
        Deliver(ImeMessage::Change, c.posted);
        EXPECT_EQ(Shown(), c.taken);
        Deliver(ImeMessage::Commit, c.posted);
        EXPECT_EQ(field.text, c.held + c.taken);
        EXPECT_EQ(Shown(), u"");
    }
}

TEST_F(ImeHandlerTest, HandlesOneEventEachPassWhateverItsCursor) {
    for (const int cursor : {9999, 0, 2, -2}) InputMethod_PostEvent(ImeMessage::Change, u"abc", cursor);
    // A composition whose cursor is 0 or negative is shown as empty, while 9999, far past the end,
    // still shows the text.
    for (const char16_t* shown : {u"abc", u"", u"abc", u""}) {
        Frame();
        EXPECT_EQ(Shown(), shown);
    }

    InputMethod_PostEvent(ImeMessage::On, nullptr, 0);
    // The commit is queued behind On, and one frame empties the queue: handling On discards what
    // waits after it.
    Deliver(ImeMessage::Commit, u"dropped");
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_EQ(field.text, u"");
}

TEST_F(ImeHandlerTest, KeysAreHeldBackFromTheGameWhileComposing) {
    EXPECT_EQ(Tap(SDLK_a), "down up ");
    Deliver(ImeMessage::On);
    EXPECT_EQ(Tap(SDLK_a), "");
    // With nothing composed yet, Return still gets its press through but not its release; once
    // there is composition text it is held back entirely.
    EXPECT_EQ(Tap(SDLK_RETURN), "down ");
    Deliver(ImeMessage::Change, u"a");
    EXPECT_EQ(Tap(SDLK_RETURN), "");
    Deliver(ImeMessage::Off);
    EXPECT_EQ(Tap(SDLK_a), "down up ");
}

TEST_F(ImeHandlerTest, EndingInputKeepsTheCompositionAndTurnsTheInputMethodOff) {
    field.text = u"Jo";
    Deliver(ImeMessage::On);
    Deliver(ImeMessage::Change, u"e");
    const Weak<CastMemberText> member = ime.GetCastMemberText();
    Field other;
    EXPECT_EQ(ime.StartInput(&other, nullptr), 0);
    EXPECT_EQ(ime.EndInput(&other), 0);

    EXPECT_EQ(ime.EndInput(&field), 1);
    RunFor(30);

    EXPECT_EQ(field.text, u"Joe");
    EXPECT_FALSE(member);
    EXPECT_EQ(ime.StartInput(&field, nullptr), 1);
    // Input ended while the method was on, so keys reaching the game after a new start show that
    // this state did not survive.
    EXPECT_EQ(Tap(SDLK_a), "down up ");
}

TEST_F(ImeHandlerTest, ASecondHandlerIsUnavailableAndADeadOneIsForgotten) {
    {
        ImeHandler second;
        Application::SetIme(&second);
        EXPECT_EQ(second.StartInput(&field, nullptr), 0);
    }
    // The second handler has died at the end of the block, so a pointer kept to it would dangle.
    EXPECT_EQ(Application::GetIme(), nullptr);
}

}  // namespace
}  // namespace Kv::Test
