/*
 * Runs a game whose main scene holds members that each carry a nested scene, and checks how input,
 * frames, pauses and focus changes spread over them. The input catchers write to one shared
 * journal, so a test sees who got an event and in what order. Deliver pushes an SDL event and
 * steps a frame to have it handled, and callbacks let a test change the list of scenes in the
 * midst of a frame. Later tests cover the window, its title and the cursor.
 */
#include <SDL_mixer.h>

#include <functional>

#include "app/AnimationManager.h"
#include "app/GameTime.h"
#include "app/Korvane.h"
#include "app/SceneHost.h"
#include "cast/Cast.h"
#include "cast/CastDialog.h"
#include "cast/CastMember.h"
#include "cast/listeners/InputCatcher.h"
#include "graphics/SdlSurface.h"
#include "support/Cursor.h"
#include "support/Pads.h"
#include "support/Scene.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

/// Writes the input that reaches one cast into a journal.
struct InputNotes : InputCatcher {
    // The reference is kept, so the journal must outlive the catcher; sharing one is what makes
    // the order between scenes visible.
    InputNotes(std::string scene, Journal& notes) : name(std::move(scene)), journal(notes) {}

    void Note(const char* what, auto... numbers) {
        journal.push_back(name + " " + what + (std::string() + ... + (" " + std::to_string(numbers))));
    }

    void MouseDown(int x, int y, int button, bool) override { Note("down", x, y, button); }
    void MouseUp(int x, int y, int button, bool) override { Note("up", x, y, button); }
    void MouseMove(int x, int y, bool) override { Note("move", x, y); }
    void MouseDrag(int x, int y, bool) override { Note("drag", x, y); }
    void JoystickButtonDown(int, int, int button, bool) override { Note("pad", button); }
    bool KeyDown(SDLKey key, SDLMod, unsigned short, bool) override {
        Note("key", +key);
        // Called after the note and while the event is still being handed round, so that a test
        // can alter the scenes at that moment.
        if (onKey) onKey();
        return true;
    }

    std::string name;
    Journal& journal;
    std::function<void()> onKey;
};

/// Shows a nested scene at the origin, unscaled.
struct NestingMember : CastMember, Kv::SceneHost {
    NestingMember(Cast& outer, const std::string& name, Journal& journal)
        : CastMember(&outer, 0, 0, 1),
          scene(Korvane::GetApp(), Kv::CreateSurface(100, 100, Kv::kRgb32).release(), false, false),
          notes(name, journal) {
        scene.SetHost(this);
        scene.GetCast()->SetInputCatcher(&notes);
        // Registered last, when the host, the catcher and the scene are all in place, since the
        // game may call them from then on.
        Korvane::GetApp()->RegisterSecondaryAnimationManager(&scene, true);
    }

    CastMember* GetHostMember() override { return this; }
    AnimationManager* GetSecondaryAnim() override { return &scene; }
    Cast* GetTopmostCast() override { return GetCast(); }
    bool Active() override { return active; }
    void SceneRendered() override {
        ++renders;
        if (onRendered) onRendered();
    }

    AnimationManager scene;
    InputNotes notes;
    bool active = true;
    int renders = 0;
    std::function<void()> onRendered;
};

struct GameWithCursor : Korvane {
    void OnInputBlur() override {
        blurWasMinimizing = minimizeBlur;
        Korvane::OnInputBlur();
    }

    using Korvane::cursor;
    bool blurWasMinimizing = false;
};

class KorvaneScenesTest : public Kv::Test::SceneFixture {
protected:
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<GameWithCursor>(); }

    void SetUp() override {
        Start();
        Stage().SetInputCatcher(&mainNotes);
        RunFor(4 * kFrameMs);  // Nested scenes wait for the outer one's first frames.
    }

    GameWithCursor& Game() { return static_cast<GameWithCursor&>(App()); }
    NestingMember& Nest(const std::string& name) { return *new NestingMember(Stage(), name, journal); }

    CastMemberCursor& AddCursor(const KvPoint& hot = {}) {
        Game().cursor = Kv::Test::NewPlainCursor(&Stage(), hot);
        Frame();
        return *Game().cursor;
    }

    void Deliver(SDL_Event event) {
        SDL_PushEvent(&event);
        Frame();
    }

    void Activate(bool gain, Uint8 state) { Deliver({.active = {SDL_ACTIVEEVENT, gain, state}}); }
    Journal TakeJournal() { return std::exchange(journal, {}); }

    Journal journal;
    InputNotes mainNotes{"main", journal};
};

TEST_F(KorvaneScenesTest, InputGoesToRunningNestedScenesAndThenToTheMainOne) {
    NestingMember& nested = Nest("nested");
    // A second registration must not lead to a second delivery: each event below is noted once by
    // the nested scene.
    App().RegisterSecondaryAnimationManager(&nested.scene, true);
    Nest("inactive").active = false;

    PressKey(SDLK_a);
    EXPECT_THAT(TakeJournal(), ElementsAre("nested key 97", "main key 97"));
    MovePointer(5, 6);
    Press(5, 6, SDL_BUTTON_RIGHT);
    MovePointer(7, 8);
    Release(7, 8, SDL_BUTTON_RIGHT);
    EXPECT_THAT(TakeJournal(), ElementsAre("nested move 5 6", "main move 5 6", "nested down 5 6 3", "main down 5 6 3",
                                           "nested drag 7 8", "main drag 7 8", "nested up 7 8 3", "main up 7 8 3"));
    // Unlike keys and the pointer, a pad button goes to the main scene alone.
    Deliver({.motion = {Kv::PadEvent::ButtonDown, 0, 42, 0, 0, 0, 0}});
    EXPECT_THAT(TakeJournal(), ElementsAre("main pad 42"));
}

TEST_F(KorvaneScenesTest, AModalDialogKeepsClicksFromNestedScenes) {
    struct ModalDialog : CastMember, Kv::CastDialog {
        using CastMember::CastMember;
        CastMember* AsMember() override { return this; }
        CastMemberDialog* AsDialog() override { return nullptr; }
    };
    Nest("nested");
    ASSERT_TRUE(Stage().AttachDialog(new ModalDialog(&Stage(), 0, 0, 1), false, false));

    Click(5, 6);
    EXPECT_THAT(journal, testing::Each(testing::StartsWith("main")));
}

TEST_F(KorvaneScenesTest, AnInactiveSceneIsSteppedButNotDrawnAndOneElsewhereIsNeither) {
    NestingMember& running = Nest("running");
    NestingMember& inactive = Nest("inactive");
    inactive.active = false;
    // A member in this cast is not part of the main scene's stage, so its nested scene gets
    // neither steps nor drawing.
    Cast otherCast(&Manager(), nullptr);
    NestingMember& elsewhere = *new NestingMember(otherCast, "elsewhere", journal);

    Frame();
    EXPECT_EQ(std::pair(running.scene.GetFrameCount(), running.renders), std::pair(1, 1));
    EXPECT_EQ(std::pair(inactive.scene.GetFrameCount(), inactive.renders), std::pair(1, 0));
    EXPECT_EQ(std::pair(elsewhere.scene.GetFrameCount(), elsewhere.renders), std::pair(0, 0));

    App().PauseGame(false, true);
    App().ForceMousePosition(30, 40);
    EXPECT_TRUE(Manager().PauseButtonPressed() && running.scene.PauseMode());
    EXPECT_FALSE(inactive.scene.PauseMode());
    // The forced position reaches even the scene that is not stepped, while the pause above passes
    // over the inactive one.
    EXPECT_EQ(elsewhere.scene.GetLastMouseX(), 30);
    App().UnPauseGame(false);
    EXPECT_FALSE(Manager().PauseMode() || running.scene.PauseMode());
}

TEST_F(KorvaneScenesTest, ChangingTheListEndsThatFramesNestedLoopsButNotTheMainScenesFrame) {
    NestingMember& first = Nest("first");
    NestingMember& second = Nest("second");
    // Adding a scene from within the drawing loop changes the list that loop walks. The loop ends
    // there, so the second scene misses this frame, yet the main scene's frame is still counted.
    first.onRendered = [&] { Nest("new"); };

    const int frames = Manager().GetFrameCount();
    Frame();
    EXPECT_EQ(second.renders, 0);
    EXPECT_EQ(Manager().GetFrameCount(), frames + 1);

    // Otherwise each frame would add a scene again and the second one would go on missing its
    // turn.
    first.onRendered = nullptr;
    Frame();
    EXPECT_EQ(second.renders, 1);
}

TEST_F(KorvaneScenesTest, AKeyHandlerMayAddRemoveAndDeleteScenes) {
    NestingMember& first = Nest("first");
    NestingMember& removed = Nest("removed");
    NestingMember* deleted = &Nest("deleted");
    Nest("last");
    // All three changes happen while the key is on its way. The removed and deleted scenes must
    // not get it, the eight new ones come too late for it, and "last" and the main scene still do.
    // The deleted member takes its scene and catcher with it, so neither may be touched
    // afterwards.
    first.notes.onKey = [&] {
        App().RegisterSecondaryAnimationManager(&removed.scene, false);
        for (int i = 0; i < 8; ++i) Nest("new");
        delete deleted;
    };

    PressKey(SDLK_a);
    EXPECT_THAT(journal, ElementsAre("first key 97", "last key 97", "main key 97"));
}

TEST_F(KorvaneScenesTest, AltF4QuitsAndReachesNoScene) {
    PressKey(SDLK_F4);
    EXPECT_THAT(TakeJournal(), ElementsAre("main key 285"));
    EXPECT_FALSE(Application::quit);

    PressKey(SDLK_F4, 0, KMOD_RALT);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(Application::quit);
}

TEST_F(KorvaneScenesTest, DeleteIsDroppedAfterALossOfFocusUntilAnotherKeyComes) {
    Activate(false, SDL_APPINPUTFOCUS);
    Activate(true, SDL_APPINPUTFOCUS);
    // The first two presses are dropped, the "a" ends the waiting and is passed on, and the last
    // Delete gets through as 127.
    for (const SDLKey key : {SDLK_DELETE, SDLK_DELETE, SDLK_a, SDLK_DELETE}) PressKey(key);
    EXPECT_THAT(journal, ElementsAre("main key 97", "main key 127"));
}

TEST_F(KorvaneScenesTest, LosingTheFocusStopsTheClocksAndTheSoundUntilItReturns) {
    GameTime& nestedClock = *Nest("nested").scene.GetGameTime();
    GameTime& clock = *Manager().GetGameTime();
    Uint8 silence[4096] = {};
    // Silence looped without end keeps the channel busy, so that Mix_Paused has something to
    // report. The buffer lives on this test's stack, so the channel must be halted before the test
    // returns.
    Mix_Chunk chunk{0, silence, sizeof silence, 0};
    ASSERT_EQ(Mix_PlayChannel(0, &chunk, -1), 0);

    Activate(false, SDL_APPINPUTFOCUS);
    EXPECT_TRUE(clock.Stopped() && nestedClock.Stopped() && Mix_Paused(0));
    EXPECT_FALSE(App().HasInputFocus() || Game().blurWasMinimizing);

    // Stands for an Alt key whose release went elsewhere while the window had no focus; the return
    // must clear it.
    SDL_SetModState(KMOD_LALT);
    Activate(true, SDL_APPINPUTFOCUS);
    EXPECT_FALSE(clock.Stopped() || nestedClock.Stopped() || Mix_Paused(0));
    EXPECT_EQ(SDL_GetModState(), KMOD_NONE);

    // With this set the clocks stay stopped when the focus returns, but the sound resumes all the
    // same.
    App().holdClocksOnFocus = true;
    Activate(false, SDL_APPINPUTFOCUS | SDL_APPACTIVE);
    Activate(true, SDL_APPINPUTFOCUS | SDL_APPACTIVE);
    EXPECT_TRUE(clock.Stopped() && nestedClock.Stopped());
    EXPECT_FALSE(Mix_Paused(0));
    Mix_HaltChannel(0);
}

TEST_F(KorvaneScenesTest, LosingTheFocusInFullScreenCountsAsMinimizing) {
    Manager().SetScreenMode(true);
    Frame();
    Activate(false, SDL_APPINPUTFOCUS);
    EXPECT_TRUE(Game().blurWasMinimizing);
}

TEST_F(KorvaneScenesTest, ClosingTheWindowRestartsTheClocksForTheWayOutAndQuitsNormally) {
    Activate(false, SDL_APPINPUTFOCUS);
    // Gives the exit code something to lose: closing the window must replace the 7 with 0.
    Application::Quit(7);
    Deliver({.type = SDL_QUIT});
    EXPECT_TRUE(Application::quit);
    EXPECT_EQ(Application::quitCode, 0);
    EXPECT_FALSE(Manager().GetGameTime()->Stopped());
    EXPECT_TRUE(App().HasInputFocus());
}

TEST_F(KorvaneScenesTest, TheTitleAndTheIconTextReachTheWindowAndALongIconTextIsCutBeforeACharacter) {
    using Caption = std::pair<std::string, std::string>;
    const auto caption = [] {
        char* title = nullptr;
        char* icon = nullptr;
        SDL_WM_GetCaption(&title, &icon);
        return Caption(title, icon);
    };
    App().SetTitle(u"Spiël", u"icon.png");
    EXPECT_EQ(caption(), Caption("Spiël", "icon.png"));

    std::u16string icon(128, u'a');
    icon.append(100, u'ë');
    App().SetTitle(u"Spiël", icon.c_str());
    // An ë takes two bytes in UTF-8, so the cut text has 128 + 65 * 2 = 258 bytes, and no
    // character is split.
    std::string cut(128, 'a');
    for (int i = 0; i < 65; ++i) cut += "ë";
    EXPECT_EQ(caption().second, cut);
}

TEST_F(KorvaneScenesTest, AnExposedWindowIsRepainted) {
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    Deliver({.type = SDL_VIDEOEXPOSE});
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(KorvaneScenesTest, TheCursorFollowsThePointerAndAClickAtTheOriginHappensThere) {
    AddCursor({3, 5});
    MovePointer(120, 80);
    // A press at exactly 0, 0 is placed where the pointer last was, 120, 80, but a release at 0, 1
    // is taken as given. The hot spot does not shift the positions told.
    Press(0, 0);
    Release(0, 1);
    EXPECT_THAT(journal, ElementsAre("main move 120 80", "main down 120 80 1", "main up 0 1 1"));
}

TEST_F(KorvaneScenesTest, TheCursorShowsOnlyWhileWantedAndInsideTheWindow) {
    CastMember& cursor = AddCursor();
    // Takes the cursor out of the scene, so ShowCursor has to put it back as well as make it
    // visible.
    cursor.SetCast(nullptr);
    App().ShowCursor();
    EXPECT_TRUE(cursor.IsVisible() && cursor.GetCast() == &Stage());

    Activate(false, SDL_APPMOUSEFOCUS);
    EXPECT_FALSE(cursor.IsVisible());
    Activate(true, SDL_APPMOUSEFOCUS);
    EXPECT_TRUE(cursor.IsVisible());
    App().HideCursor();
    Activate(true, SDL_APPMOUSEFOCUS);
    EXPECT_FALSE(cursor.IsVisible());
}

TEST_F(KorvaneScenesTest, AStickMovesThePointerAndKeepsItOnTheScreen) {
    Kv::Test::FedPads::Installed().Feed(0, {});
    Frame();
    CastMemberCursor& cursor = AddCursor({3, 5});
    App().OnMouseMove(0, 0, 0, 0, false, false, false, true);
    EXPECT_EQ(cursor.GetPointerPosition(), KvPoint(400, 300)) << "a parked cursor starts in the middle";

    const struct {
        // The pointer moves by a thousandth of the stick value, with the fraction dropped and
        // positive y going up: 5400 and 2900 take 100, 100 to 105, 98. At the edges it stops at 0
        // or at the last pixel, so 795 + 9 becomes 799.
        KvPoint from, stick, to;
    } cases[] = {
        {{100, 100}, {5400, 2900}, {105, 98}},
        {{100, 100}, {0, 0}, {100, 100}},
        {{6, 6}, {-9000, 9000}, {0, 0}},
        {{795, 595}, {9000, -9000}, {799, 599}},
    };
    for (const auto& c : cases) {
        cursor.Move(c.from.x, c.from.y, false);
        App().OnMouseMove(0, 0, static_cast<int16_t>(c.stick.x), static_cast<int16_t>(c.stick.y), false, false, false,
                          true);
        // The image sits left of and above the pointer by the hot spot, so 105, 98 puts its corner
        // at 102, 93; the corner itself stops at 0.
        EXPECT_EQ(KvPoint(cursor.GetX(), cursor.GetY()), KvPoint(std::max(c.to.x - 3, 0), std::max(c.to.y - 5, 0)));
        EXPECT_EQ(KvPoint(Manager().GetLastMouseX(), Manager().GetLastMouseY()), c.to);
    }
}

}  // namespace
