// Runs the example's classes in this process, on the stepped clock.

#include "Bubble.h"
#include "BubblesApp.h"
#include "app/AnimationManager.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/CastMemberCursor.h"
#include "game/ExampleFiles.h"
#include "shell/ConfigFileMenu.h"
#include "stock/ConfigFileLoginDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"
#include "stock/LoginDialog.h"
#include "support/Pads.h"
#include "support/Scene.h"

namespace Kv::Test {
namespace {

using testing::HasSubstr;

// The tests play through the rendered picture: Find locates a button by its pixels, ClickButton
// clicks it, and RunFor steps the clock until the effect can be seen. Shell and Stage are asked
// directly where the picture can't tell.
class ExampleSceneTest : public SceneFixture {
protected:
    static constexpr uint32_t kSettleMs = 500;

    // InstallExample must come first, because Override reads the installed file and appends to it.
    // All the settings are in place before Configure and the start that follows in each test.
    void SetUp() override {
        InstallExample();
        std::filesystem::remove("cfg/vendordetails.cfg");
        Override("game.cfg", "[game]\nwindowsdelay=0\nallowloadingthread=0\nsplashbypass=1\ncheckcpu=0");
        // Ann is the current player, so a round's result ends up in Ann.plr, where the round test
        // looks for it.
        WriteFile(DataDir() / "players.cfg", "[info]\nn=2\ncurplayer=Ann\n[players]\nAnn=1\n");
        BubblesApp::Configure();
    }

    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<BubblesApp>(); }

    // A failed ASSERT only returns from the function it stands in, so tests wrap this call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. Change a file or open the log before calling it, so
    // that the start sees it.
    void StartAtTheMenu() {
        Start({.background = false});
        Korvane::SetSeed(1);
        RunFor(3 * kSettleMs);
        ASSERT_EQ(Shell().GetState(), ShellState::MenuIdle);
    }

    // The cast is to a reference, so it throws std::bad_cast if the running script is not an
    // AppScript.
    AppScript& Shell() { return dynamic_cast<AppScript&>(*App().GetScript()); }

    // The area starts at 0, 0, so the corner found can be used as a screen position, for example
    // for Click.
    std::optional<KvPoint> Find(const Look& look) {
        return look.FindIn(*Manager().GetSurface(), MakeSdlRect(0, 0, Manager().GetW(), Manager().GetH()));
    }

    // Only a button in its first frame is found, so one that is disabled or lit up fails here. The
    // failure ends this method, not the test that calls it.
    void ClickButton(const std::string& name) {
        const Look button = Look::Button(name);
        const std::optional<KvPoint> place = Find(button);
        ASSERT_TRUE(place) << name;
        Click(place->x + button.w / 2, place->y + button.h / 2);
        // Takes the pointer off the button, which could otherwise stay lit up and no longer match
        // the first frame that Find looks for.
        MovePointer(1, 1);
        RunFor(kSettleMs);
    }

    // The pointers are good only until the stage drops a bubble. A test that lets time pass keeps
    // a Weak instead.
    std::vector<Bubble*> Bubbles() {
        std::vector<Bubble*> bubbles;
        for (CastMember* member : Stage().GetCastMembers()) {
            if (auto* bubble = dynamic_cast<Bubble*>(member)) bubbles.push_back(bubble);
        }
        return bubbles;
    }

    /// Checks that the front dialog shows these buttons whole, and dismisses it.
    void ExpectDialog(const std::string& name, const std::vector<std::string>& buttons) {
        RunFor(kSettleMs);
        SaveScreen("example-" + name);
        // EXPECT rather than ASSERT, so that a missing button doesn't keep the dialog from being
        // dismissed below. Where dialogs are stacked, successive calls check them from the front
        // to the back.
        for (const std::string& button : buttons) EXPECT_TRUE(Find(Look::Button(button))) << name << ": " << button;
        TapKey(SDLK_ESCAPE);
        RunFor(kSettleMs);
    }

    // The dialog lives in this call's frame, so it has to be dismissed before the call returns,
    // which ExpectDialog does with Escape.
    void ExpectLayout(ConfigFile& file, const char16_t* section, const std::string& name,
                      const std::vector<std::string>& buttons) {
        CastMemberDialogResizable dialog(&file, &Stage(), 0, nullptr, nullptr);
        Open(dialog, file, section);
        ExpectDialog(name, buttons);
    }

    static void Open(CastMemberDialogResizable& dialog, ConfigFile& file, const char16_t* section) {
        dialog.Init(&file, section);
        dialog.Show(0, 0, CastMemberDialog::kCentered, CastMemberDialog::kCentered, false, 0);
    }
};

TEST_F(ExampleSceneTest, APadMovesTheCursorAndClicksAMenuButton) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu());
    EXPECT_TRUE(Music::IsPlaying());
    const Look rules = Look::Button("rules");
    // value() throws if the button is not on the screen, which ends the test here. Half the size
    // is added to aim at the button's middle.
    const KvPoint target = Find(rules).value() + KvPoint(rules.w, rules.h) / 2;
    MovePointer(100, 100);

    const auto wayToGo = [&] { return target - App().GetCursor()->GetPointerPosition(); };
    // Full tilt towards the target, or none within 15 pixels: a distance of 40 gives 30000, -40
    // gives -30000 and 14 gives 0. Without this dead zone the cursor could swing around the target
    // for ever.
    const auto tilt = [](int distance) { return int16_t(std::abs(distance) < 15 ? 0 : distance > 0 ? 30000 : -30000); };
    // Both axes must come to rest. The limit of 500 frames keeps a cursor that doesn't move from
    // hanging the test.
    for (int frame = 0; frame < 500 && (tilt(wayToGo().x) || tilt(wayToGo().y)); ++frame) {
        // The vertical tilt is negated because the screen's y grows downwards: a target 100 pixels
        // below gives -30000.
        FedPads::Installed().Feed(0, {.leftStick = {tilt(wayToGo().x), tilt(-wayToGo().y)}, .rightStick = {}});
        Frame();
    }
    // Released, pressed, released, with the stick centred throughout so that the cursor stays on
    // the button. The int{} gives the braced list a single element type, which the loop needs.
    for (const uint16_t buttons : {0, int{Platform::PadBit::A}, 0}) {
        FedPads::Installed().Feed(0, {.buttons = buttons, .leftStick = {}, .rightStick = {}});
        RunFor(kSettleMs);
    }

    EXPECT_TRUE(Find(Look("rules.png", 3)));
    EXPECT_TRUE(Find(Look("cursor_arrow.png")));
}

TEST_F(ExampleSceneTest, ARoundScoresPausesEndsAndCanBePlayedAgain) {
    Override("cfg/round.cfg", "[round]\nseconds=8");
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu());
    RunFor(11000);
    SaveScreen("example-menu");
    ClickButton("play");
    RunFor(4000);

    // A bubble is fit to click if it scores, is well inside the screen's height, and no other
    // bubble covers the point 40, 40 from its corner, which is the point clicked below. A covering
    // bubble could take the click instead.
    const auto isTarget = [&](Bubble* bubble) {
        const auto covers = [&](Bubble* other) {
            return other != bubble && other->OnPixel(bubble->GetX() + 40, bubble->GetY() + 40);
        };
        return bubble->Points() > 0 && bubble->GetY() > 60 && bubble->GetY() < 550 &&
               std::ranges::none_of(Bubbles(), covers);
    };
    // Kept in a variable because the iterator found and the end it is compared with must belong to
    // the same vector.
    const std::vector<Bubble*> bubbles = Bubbles();
    const auto found = std::ranges::find_if(bubbles, isTarget);
    ASSERT_NE(found, bubbles.end());
    // The click should destroy the bubble, so it is held weakly and its points are copied
    // beforehand for the checks on the sound and the saved score.
    const Weak<Bubble> target = *found;
    const int points = target->Points();
    Click(target->GetX() + 40, target->GetY() + 40);
    Frame(1);
    // Asked right after the frame that handles the click, while the sound still counts as recent.
    // A bubble worth 1 plays POP, any other PEARL.
    EXPECT_FALSE(Sound::CheckSoundRecords(points == 1 ? u"POP" : u"PEARL")) << "It should just have been played";
    RunFor(100);
    SaveScreen("example-round");
    RunFor(kSettleMs);
    EXPECT_FALSE(target);
    EXPECT_TRUE(MatchesFullRepaint());

    TapKey(SDLK_ESCAPE);
    const Weak<Bubble> waiting = Bubbles().back();
    const int height = waiting->GetY();
    // Longer than the whole round of 8 seconds, so a pause that let the round's clock run on would
    // show up as a finished round.
    RunFor(10000);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->GetY(), height);
    ExpectDialog("paused", {"resume", "menu"});
    EXPECT_FALSE(Stage().GetDialog());

    // The waits outside the pause now add up to 500 + 4000 + 100 + 500 + 500 + 4000 = 9600 ms,
    // more than the round's 8 seconds, so its result is showing.
    RunFor(4000);
    SaveScreen("example-result");
    // One bubble was clicked, so the best score equals that bubble's points.
    EXPECT_THAT(ReadFile(DataDir() / "Ann.plr"), HasSubstr("best=" + std::to_string(points)));
    ClickButton("again");
    RunFor(kSettleMs);
    EXPECT_EQ(Shell().GetState(), ShellState::FirstGameState);
    EXPECT_FALSE(Stage().GetDialog());
    EXPECT_THAT(Bubbles(), testing::Not(testing::IsEmpty()));
}

TEST_F(ExampleSceneTest, AHastyPauseNeverLeavesTheRoundWithoutItsDialog) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu());
    // Called directly, because ClickButton would wait 500 ms and could miss the fade-in that this
    // test has to interrupt.
    Shell().ButtonClicked(ShellButtonId::FirstStart, SDL_BUTTON_LEFT);
    for (int frame = 0; frame < 500 && Shell().GetState() != ShellState::FirstGameState; ++frame) Frame();
    RunFor(50);

    // Guards the premise: if the fade were already over, the Escape below would test nothing
    // special.
    ASSERT_TRUE(Manager().FadingIn());
    TapKey(SDLK_ESCAPE);
    RunFor(kSettleMs);
    EXPECT_EQ(Manager().GetMasterAlpha(), AnimationManager::kFullyVisible);

    TapKey(SDLK_ESCAPE);
    RunFor(kSettleMs);
    // The two keys follow each other without a wait, so the second arrives while the first may
    // still be taking effect. The pause dialog must be there all the same.
    TapKey(SDLK_RETURN);
    TapKey(SDLK_ESCAPE);
    ExpectDialog("paused-again", {"resume", "menu"});
}

TEST_F(ExampleSceneTest, TheScreensOffTheUsualPathHaveTheirLayouts) {
    // So that the log names every key and name of the layouts that resolves to nothing.
    Override("game.cfg", "[game]\nusedebugvar=1");
    Override("cfg/doptions.cfg", "[use]\ntellafriend=1");
    std::string crowd = "[players]\n";
    // Adds players 2 to 14, which makes 14 with Ann, enough for the list to need the scroll arrow
    // looked for below.
    for (int i = 2; i < 15; ++i) crowd += "Player " + std::to_string(i) + "=" + std::to_string(i) + "\n";
    Override(DataDir() / "players.cfg", crowd);
    OpenLog(false);
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu());

    // With everything else faded out, whatever shows in the middle of the screen is the loading
    // text. The alpha is restored afterwards, or no later button would be found.
    Manager().SetMasterAlpha(0);
    Shell().ShowLoadingText();
    RunFor(kSettleMs);
    SaveScreen("example-loading");
    EXPECT_NE(PictureOf(Manager(), 300, 280, 200, 40), SolidPicture(200, 40, 'K'));
    Shell().EndLoadingText();
    Manager().SetMasterAlpha(AnimationManager::kFullyVisible);
    RunFor(kSettleMs);

    ClickButton("players");
    ClickButton("delete");
    ExpectDialog("delete", {"yes", "no"});
    // The confirmation is gone and the list is in front again, so its arrow can be seen before the
    // next call dismisses the list.
    EXPECT_TRUE(Find(Look("buttons/down.png", 4)));
    ExpectDialog("crowd", {"new", "delete", "ok", "cancel"});

    ClickButton("options");
    ClickButton("info");
    ExpectDialog("detail", {"ok"});
    ClickButton("share");
    ExpectDialog("share", {"send", "cancel"});
    ExpectDialog("options-share", {"share", "info", "ok"});
    ExpectLayout(*Shell().tellAFriendConfig, u"confirmation", "mailed", {"ok"});

    ExpectLayout(*Shell().menuConfig, u"connectdialog", "connecting", {"cancel"});
    ExpectLayout(*Shell().menuConfig, u"connectproblemdialog", "offline", {"retry", "cancel"});
    // Declared before the dialog that points to it, so it is destroyed after that dialog.
    ConfigFileLoginDialog loginFile(u"cfg/dlogin.cfg", App().GetThemeConfig(), false);
    LoginDialog login(&loginFile, &Stage(), 0, nullptr);
    Open(login, loginFile, u"dialog");
    login.ShowLoginError(u"");
    ExpectDialog("login", {"ok", "cancel"});

    Shell().menuConfig->SetNews(u"The pearls are back in season.");
    Shell().ChangeState(ShellState::MenuIdle);
    // The word before the first asterisk picks the dialog: promo an offer, ood an update that may
    // be declined, oof a required one.
    Shell().ShowUpdaterDialog(u"promo*<B>More bubbles!</B><BR>Would you like a look?*http://localhost/*");
    ExpectDialog("promotion", {"yes", "no"});
    Shell().ShowUpdaterDialog(u"ood*http://localhost/**");
    ExpectDialog("update", {"yes", "no"});
    EXPECT_TRUE(Find(Look::Button("update")));
    SaveScreen("example-news");
    Shell().ShowUpdaterDialog(u"oof*http://localhost/**");
    ExpectDialog("update-required", {"yes", "no"});
    // Checked last, so that the log covers every screen opened above.
    EXPECT_THAT(ErrorsIn(ReadLog()), testing::IsEmpty());
    EXPECT_THAT(ReadLog(), testing::Not(HasSubstr("Unknown ")));
}

TEST_F(ExampleSceneTest, TheExamplesFilesHoldNoKeyThatNothingReads) {
    Override("game.cfg", "[game]\nusedebugvar=1");
    OpenLog(false);
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu());
    // The menu's section of updates is judged once an offer has shown what it reads of it.
    Shell().ShowUpdaterDialog(u"ood*http://localhost/**");
    ExpectDialog("update", {"yes", "no"});

    // Unread keys are looked for only after the shutdown, when nothing can read them any more.
    Shutdown();
    EXPECT_THAT(ReadLog(), testing::Not(HasSubstr("was never read")));
}

/// A section that no reader reads, added to one of the example's files, and the line that names it. The first row
/// adds none.
struct StraySection {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits or underscores.
    const char* name;
    const char* file;
    const char* lines;
    // Also decides the count expected: one message if there is text here, none if it is empty. It
    // is dereferenced, so it must not be null.
    const char* logged;
};

class ExampleSectionsTest : public ExampleSceneTest, public testing::WithParamInterface<StraySection> {};

TEST_P(ExampleSectionsTest, OnlyASectionThatNothingReadsIsNamed) {
    const StraySection& row = GetParam();
    Override("game.cfg", "[game]\nusedebugvar=1");
    if (*row.file) Override(row.file, row.lines);
    OpenLog(false);
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu());
    // Each stock dialog's sections are judged once it has been shown, and a sprite's as it starts.
    ClickButton("rules");
    ExpectDialog("rules", {});
    ClickButton("options");
    ClickButton("info");
    ExpectDialog("detail", {"ok"});
    ExpectDialog("options", {});
    ClickButton("players");
    ClickButton("delete");
    ExpectDialog("delete", {"yes", "no"});
    ClickButton("new");
    ExpectDialog("name", {"ok"});
    ExpectDialog("players", {});
    ClickButton("play");
    // Gives the round time to send up bubbles, whose sprite file is judged only once such a sprite
    // starts.
    RunFor(4000);
    Shutdown();

    const std::string log = ReadLog();
    // Sprite files and the other files word the message differently, so both are counted. The sum
    // must be exactly 1 for a stray section, which also catches a second, unexpected message.
    const int named = Occurrences(log, "Unknown section") + Occurrences(log, "was never read");
    EXPECT_EQ(named, *row.logged ? 1 : 0) << log;
    if (*row.logged) {
        EXPECT_THAT(log, HasSubstr(row.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(Example, ExampleSectionsTest,
                         testing::Values(StraySection{"Correct", "", "", ""},
                                         StraySection{"Layout", "cfg/doptions.cfg", "[optionbutton]\npos=1,2",
                                                      "Section [optionbutton] in cfg/doptions.cfg was never read"},
                                         StraySection{"Settings", "game.cfg", "[gmae]\nfullscreen=0",
                                                      "Section [gmae] in game.cfg was never read"},
                                         StraySection{"Fonts", "cfg/fonts.cfg", "[tilte]\nfont=fonts/title.ttf",
                                                      "Section [tilte] in cfg/fonts.cfg was never read"},
                                         StraySection{"Splash", "cfg/splash.cfg", "[wiatcursor]\nframes=1",
                                                      "Section [wiatcursor] in cfg/splash.cfg was never read"},
                                         StraySection{"Vendor", "cfg/vendor.cfg", "[hostlnik]\nurl=http://localhost/",
                                                      "Section [hostlnik] in cfg/vendor.cfg was never read"},
                                         StraySection{"MenuSprite", "cfg/sprites/logo.cfg", "[Stat0]\nMove=1,1",
                                                      "Unknown section [Stat0] in cfg/sprites/logo.cfg"},
                                         StraySection{"GameSprite", "cfg/sprites/bubble.cfg", "[Inti]\nImage=bubble",
                                                      "Unknown section [Inti] in cfg/sprites/bubble.cfg"}),
                         [](const testing::TestParamInfo<StraySection>& info) { return info.param.name; });

}  // namespace
}  // namespace Kv::Test
