/*
 * Drives the options dialog with clicks, drags and keys, and checks what reaches the running
 * settings, the mixer, the screen and the settings file. The fixture starts an application and a
 * script that holds the layouts, and OpenOptions builds the dialog afresh from a changed layout,
 * so that one test can go through several. Volumes take effect during a drag, while Escape still
 * takes the boxes back and the file is written at OK. The mail tests add a local HTTP server and
 * follow a mail from the form to its confirmation.
 */
#include "stock/OptionsDialog.h"

#include <SDL_mixer.h>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "audio/Channel.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "shell/AppScript.h"
#include "shell/WebUpdater.h"
#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"
#include "stock/FormLayout.h"
#include "stock/HighDetailDialog.h"
#include "stock/StockFixture.h"
#include "stock/TellAFriendDialog.h"
#include "support/HttpServer.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// The ids 50 to 55 have no gap, which the loop from kSounds to kTell in OptionalControlsAreLeftOut
// relies on.
constexpr int kOk = 1, kSounds = 50, kMusic = 51, kHighDetail = 52, kFullScreen = 53, kMoreInfo = 54, kTell = 55;
// Long enough to stay out of the way: a preview sound of this length does not end by itself during
// a drag, and a request with this deadline is ended by its server and not by the clock.
constexpr int kLongMs = 60000;

/// The script only holds the layouts and the dialogs: its states do not run.
class OptionsDialogTest : public StockFixture {
protected:
    void SetUp() override {
        WriteSkin();
        Start({.settings = "musicvol=64\nsoundsvol=127\nhighdetail=1\ncheckcpu=1\n"});
        script = std::make_unique<AppScript>(&App(), Manager().GetGameTime());
        Manager().SetCast(script->GetGameCast());

        WriteWav("long.wav", kLongMs);
        WriteOgg("music.ogg");
        script->menuVolumeSound = std::make_unique<Sound>(u"long.wav", false);
        script->menuMusic = std::make_unique<Music>(u"music.ogg");
        script->highDetailConfig = OpenLayout<ConfigFileHighDetailDialog>(
            "cfg/dhighdetail.cfg",
            "[dialog]\ncontrols=controls\n[controls]\na=placed\n"
            "[placed]\ntype=background\nimg=art/frame.png\ntilecols=3\ntilerows=3\npos=120,90\n"
            "[bodytext]\nstr=High detail needs a faster computer.\npos=20,20\ndim=160,50\n"
            "[okbutton]\nimg=art/button.png\npos=70,80\n");
        script->tellAFriendConfig = OpenLayout<ConfigFileTellAFriendDialog>(
            "cfg/dtellfriend.cfg", DialogSection(350, 170, {"send", "cancel"}) + FormSections(FontKeys()) +
                                       "from=From\nto=To\n[confirmation]\ncontrols=sent\ntext=Sent\n"
                                       "[sent]\na=frame\nb=ok\n");
        Frame();
    }

    // The music stops first because the script owns the Music object that may still be playing.
    // The script goes before Shutdown because it was built on the running application.
    void TearDown() override {
        Music::Stop();
        script.reset();
        Shutdown();
    }

    /// Opens the dialog with every control. `keys` are added to the layout, and replace what it has.
    OptionsDialog& OpenOptions(const std::vector<std::array<const char16_t*, 3>>& keys = {}) {
        const std::string slider =
            "leftimage=art/htrack.png\nrightimage=art/htrack.png\nknobimage=art/knob.png\n"
            "orientation=1\n";
        WriteFile("cfg/doptions.cfg", DialogSection(300, 240, {"version"}) +
                                          "[use]\nhighdetail=1\ntellafriend=1\n"
                                          "[version]\ntype=label\nid=20\nstr=?\npos=200,15\ndim=80,15\n"
                                          "[optionslabel]\nstr=Options\npos=20,15\ndim=80,15\n"
                                          "[soundslabel]\nstr=Sounds\npos=20,45\ndim=80,15\n"
                                          "[musiclabel]\nstr=Music\npos=20,75\ndim=80,15\n"
                                          "[fullscreen]\nstr=Full screen\nimg=art/small.png\npos=20,110\n"
                                          "[highdetail]\nstr=High detail\nimg=art/small.png\npos=20,140\n"
                                          "[moreinfo]\nimg=art/button.png\npos=160,140\n"
                                          "[tellafriendbutton]\nimg=art/button.png\npos=20,190\n"
                                          "[okbutton]\nimg=art/button.png\npos=200,190\nesc=1\n"
                                          "[soundsslider]\npos=120,50\n" +
                                          slider + "[musicslider]\npos=120,80\n" + slider);
        // The old dialog was built from the old layout, so it has to go before the next line frees
        // that layout. A reference from an earlier OpenOptions ends here too.
        script->optionsDialog.Destroy();
        script->optionsConfig = std::make_unique<ConfigFile>(u"cfg/doptions.cfg", App().GetThemeConfig());
        for (const auto& [section, key, value] : keys) script->optionsConfig->WriteInMemory(section, key, value);

        script->ShowOptions();
        Settle();
        return *script->optionsDialog;
    }

    /// Grabs a slider in its middle and drags it `dx` to the right, without letting go.
    void Drag(int id, int dx) {
        // Takes hold in the middle, at 50. A dx of 60 or -60 therefore points about 10 pixels past
        // an end of the track, and the tests expect the slider to stop at its limit, a volume of
        // 127 or 0.
        const DialogItem* slider = script->optionsDialog->GetItemByID(id);
        Press(slider->GetScreenX() + 50, slider->GetScreenY() + 5);
        MovePointer(slider->GetScreenX() + 50 + dx, slider->GetScreenY() + 5);
    }
    void LetGo() { Release(5, 5); }

    ConfigFileGame& Settings() { return *App().GetGameSettings(); }
    static std::string SavedSettings() { return ReadFile(DataDir() / "game.cfg"); }

    std::unique_ptr<AppScript> script;
};

TEST_F(OptionsDialogTest, OpensWithTheSettingsAndWritesNothingUnchanged) {
    Debug::SetProductVersion(u"1.2");
    OptionsDialog& dialog = OpenOptions();
    SaveScreen("stock-options");

    // The slider runs up to 99 and the setting up to 127: 64 * 99 / 127 is 49.9 and shows as 50,
    // and 127 shows as 99.
    EXPECT_EQ(dialog.GetItemByID(kMusic)->GetSliderValue(), 50);
    EXPECT_EQ(dialog.GetItemByID(kSounds)->GetSliderValue(), 99);
    EXPECT_THAT(Texts(dialog),
                ElementsAre(u"Options", u"Music", u"Sounds", u"High detail", u"Full screen", u"ver 1.2"));
    EXPECT_TRUE(dialog.GetCheckBox(kHighDetail));
    EXPECT_FALSE(dialog.GetCheckBox(kFullScreen));

    ClickItem(dialog, kOk);
    Settle();
    EXPECT_EQ(Stage().GetDialog(), nullptr);
    EXPECT_THAT(SavedSettings(), IsEmpty());
}

// A key is known to the section that reads it: soundcontrolsmusic is read in [soundsslider] but is
// named as unknown in [musicslider].
TEST_F(OptionsDialogTest, TheKeysOfItsControlsThatNothingReadsAreNamed) {
    OpenLog();
    OpenOptions({{u"fullscreen", u"reflectreality", u"0"},
                 {u"soundsslider", u"soundcontrolsmusic", u"1"},
                 {u"musicslider", u"soundcontrolsmusic", u"1"},
                 {u"okbutton", u"exitcod", u"1"}});
    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("Unknown key \"exitcod\" in cfg/doptions.cfg, section [okbutton]"));
    EXPECT_THAT(log, HasSubstr("Unknown key \"soundcontrolsmusic\" in cfg/doptions.cfg, section [musicslider]"));
    EXPECT_THAT(log, Not(HasSubstr("section [soundsslider]")));
    EXPECT_THAT(log, Not(HasSubstr("\"reflectreality\"")));
}

TEST_F(OptionsDialogTest, OptionalControlsAreLeftOut) {
    struct Case {
        std::array<const char16_t*, 3> key;
        std::vector<int> missing;
    };
    // Each case changes one key of the full layout. Without highdetail the button for more
    // information goes with the box, tellafriend=0.5 counts as 0, and a control that lacks one of
    // its images is left out while the others stay.
    const Case cases[] = {
        {{u"use", u"highdetail", u"0"}, {kHighDetail, kMoreInfo}},
        {{u"use", u"tellafriend", u"0.5"}, {kTell}},
        {{u"moreinfo", u"img", u""}, {kMoreInfo}},
        {{u"soundsslider", u"leftimage", u""}, {kSounds}},
        {{u"musicslider", u"knobimage", u""}, {kMusic}},
    };
    for (const Case& layout : cases) {
        OptionsDialog& dialog = OpenOptions({layout.key});
        std::vector<int> missing;
        for (int id = kSounds; id <= kTell; ++id) {
            if (!dialog.GetItemByID(id)) missing.push_back(id);
        }
        EXPECT_EQ(missing, layout.missing);
    }
}

TEST_F(OptionsDialogTest, TheFullScreenBoxShowsTheScreenUnlessToldOtherwise) {
    // The setting and the screen are made to differ: the setting says full screen while the
    // application runs in a window. By default the box shows the window, and with reflectreality=2
    // it shows the setting.
    Settings().SetFullScreen(true, false);
    EXPECT_FALSE(OpenOptions().GetCheckBox(kFullScreen));
    EXPECT_TRUE(OpenOptions({{u"fullscreen", u"reflectreality", u"2"}}).GetCheckBox(kFullScreen));
}

TEST_F(OptionsDialogTest, VolumesAndDetailApplyAtOnceAndOkSavesAndSwitchesTheScreen) {
    OptionsDialog& dialog = OpenOptions();
    Drag(kMusic, 60);
    LetGo();
    Drag(kSounds, -60);
    LetGo();
    ClickItem(dialog, kHighDetail);
    ClickItem(dialog, kFullScreen);
    Settle();

    // The mixer counts to 128 and the setting to 127, so a slider at its right end gives 128 here
    // and musicvol=127 in the file.
    EXPECT_EQ(Music::GetVolume(), 128);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_FALSE(App().GetHighDetail());
    EXPECT_FALSE(Manager().IsFullScreen());
    EXPECT_THAT(SavedSettings(), IsEmpty());

    ClickItem(dialog, kOk);
    Settle();
    EXPECT_TRUE(Manager().IsFullScreen());
    EXPECT_THAT(SavedSettings(), AllOf(HasSubstr("musicvol=127"), HasSubstr("soundsvol=0"), HasSubstr("highdetail=0"),
                                       HasSubstr("checkcpu=0"), HasSubstr("fullscreen=1")));
}

TEST_F(OptionsDialogTest, EscapeTakesBackTheBoxesButNotTheVolumes) {
    for (const char16_t* immediate : {u"1", u"0"}) {
        for (const bool closes : {true, false}) {
            SCOPED_TRACE(Debug::WS2S(immediate) + (closes ? " with" : " without") + " an Esc item");
            // A round leaves the volume at 0, for Escape does not take it back, so each round sets
            // it again.
            Settings().SetMusicVolume(64, false);
            OptionsDialog& dialog = OpenOptions(
                {{u"fullscreen", u"immediateaction", immediate}, {u"okbutton", u"esc", closes ? u"1" : u"0"}});
            // An odd number of clicks leaves both boxes changed. After two clicks they would be
            // back where they began, and Escape would have nothing to undo.
            for (int click = 0; click < 3; ++click) {
                ClickItem(dialog, kFullScreen);
                ClickItem(dialog, kHighDetail);
            }
            Drag(kMusic, -60);
            LetGo();
            TapKey(SDLK_ESCAPE);
            Settle();

            EXPECT_EQ(Stage().GetDialog() == nullptr, closes);
            EXPECT_FALSE(Settings().fullScreen);
            EXPECT_FALSE(Manager().IsFullScreen());
            EXPECT_TRUE(Settings().highDetail);
            EXPECT_TRUE(App().GetHighDetail());
            // The dialog is read after it may have closed, so closing must hide it and not delete
            // it.
            EXPECT_TRUE(dialog.GetCheckBox(kHighDetail));
            EXPECT_EQ(Settings().musicVol, 0);
            EXPECT_THAT(SavedSettings(), IsEmpty());
        }
    }
}

TEST_F(OptionsDialogTest, ABoxThatIsNotImmediateCountsAtOk) {
    OptionsDialog& dialog = OpenOptions({{u"fullscreen", u"immediateaction", u"0"}});
    ClickItem(dialog, kFullScreen);
    EXPECT_FALSE(Settings().fullScreen);

    ClickItem(dialog, kOk);
    Settle();
    EXPECT_TRUE(Manager().IsFullScreen());
    EXPECT_THAT(SavedSettings(), HasSubstr("fullscreen=1"));
}

TEST_F(OptionsDialogTest, TheSoundSliderPlaysWhileHeldUnlessItAlsoSetsTheMusic) {
    OpenOptions();
    // The preview is the long menu sound, so silence after LetGo means that it was stopped and did
    // not just run out.
    Drag(kSounds, -60);
    EXPECT_FALSE(Channel::AllStopped());
    LetGo();
    EXPECT_TRUE(Channel::AllStopped());
    EXPECT_EQ(Settings().musicVol, 64);

    // Escape closes the dialog in the middle of a drag, with the mouse button still down, and the
    // preview must stop then as well. The button goes up before the dialog is opened again.
    Drag(kSounds, 0);
    TapKey(SDLK_ESCAPE);
    EXPECT_TRUE(Channel::AllStopped());
    LetGo();

    OpenOptions({{u"soundsslider", u"soundcontrolsmusic", u"1"}});
    Drag(kSounds, -60);
    EXPECT_TRUE(Channel::AllStopped());
    EXPECT_EQ(Settings().musicVol, 0);
    EXPECT_EQ(Music::GetVolume(), 0);
}

TEST_F(OptionsDialogTest, WithoutAFreeChannelThePreviewLeavesOtherSoundsAlone) {
    OpenOptions();
    // Takes up all the channels that the mixer may grow to. The preview then gets none, and
    // letting go must not stop a sound that belongs to somebody else, so the count stays at
    // kMaxGrowth.
    for (int i = 0; i < Channel::kMaxGrowth; ++i) script->menuVolumeSound->Play(-1, nullptr);
    Drag(kSounds, 0);
    LetGo();
    EXPECT_EQ(Mix_Playing(-1), Channel::kMaxGrowth);
}

TEST_F(OptionsDialogTest, TheMusicSliderPlaysOnlyIntoSilence) {
    OpenOptions();
    Drag(kMusic, 10);
    EXPECT_TRUE(Music::IsPlaying());
    LetGo();
    EXPECT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }));

    // Music that played before the drag is not the slider's to stop: it goes on and does not fade
    // out.
    Music::Play(script->menuMusic.get(), -1);
    Drag(kMusic, 10);
    LetGo();
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_FALSE(Music::IsFading());
}

TEST_F(OptionsDialogTest, TheHighDetailNoticeOpensOnTopAgainAndAgain) {
    OptionsDialog& dialog = OpenOptions();
    for (int opening = 0; opening < 2; ++opening) {
        ClickItem(dialog, kMoreInfo);
        Settle();
        HighDetailDialog* notice = script->highDetailDialog;
        ASSERT_EQ(Stage().GetDialog(), notice);
        EXPECT_EQ(KvPoint(notice->GetX(), notice->GetY()), KvPoint(120, 90));
        EXPECT_THAT(Texts(*notice), ElementsAre(u"High detail needs a faster computer."));
        SaveScreen("stock-high-detail");

        ClickItem(*notice, kOk);
        Settle();
        ASSERT_EQ(Stage().GetDialog(), &dialog);
        EXPECT_TRUE(MatchesFullRepaint());
    }
}

TEST_F(OptionsDialogTest, DialogsWithoutALayoutDoNotOpen) {
    script->highDetailConfig = std::make_unique<ConfigFileHighDetailDialog>(u"cfg/none.cfg", nullptr, false);
    script->tellAFriendConfig = std::make_unique<ConfigFileTellAFriendDialog>(u"cfg/none.cfg", nullptr, false);
    OptionsDialog& dialog = OpenOptions();
    for (const int button : {kMoreInfo, kTell}) {
        ClickItem(dialog, button);
        Settle();
        EXPECT_EQ(Stage().GetDialog(), &dialog);
    }

    // The list of controls names a section that the layout does not have, and the options dialog
    // itself does not open.
    OpenOptions({{u"dialog", u"controls", u"none"}});
    EXPECT_EQ(Stage().GetDialog(), nullptr);
}

// Adds a server with one reply ready. It is a member with an initialiser, so it exists before
// SetUp asks for its address.
class OptionsMailTest : public OptionsDialogTest {
protected:
    void SetUp() override {
        OptionsDialogTest::SetUp();
        WebUpdater::SetUpdateServer(server->Address());
        WebUpdater::SetDeadline(kLongMs);
    }

    // Sends a mail with the options dialog on top. The focus starts in the sender's field, and
    // Return presses the button. The sender holds & and @, so that the request shows whether they
    // are escaped.
    void Send(const std::u16string& to) {
        ClickItem(*script->optionsDialog, kTell);
        Settle();
        Type(u"a&b@c.d");
        TapKey(SDLK_TAB);
        Type(to);
        TapKey(SDLK_RETURN);
    }

    bool RequestEnds() {
        return WaitUntil([this] { return !App().GetWebUpdater()->IsRunning(); });
    }
    int DialogUp() { return Stage().GetDialog()->GetID(); }

    std::unique_ptr<HttpServer> server = std::make_unique<HttpServer>(std::vector{HttpServer::Ok("ZRQ*ok")});
};

TEST_F(OptionsMailTest, AMailIsSentAndConfirmedAfter800Ms) {
    OpenOptions();
    for (size_t mails = 1; mails <= 2; ++mails) {
        Send(u" x y@z.org");
        ASSERT_TRUE(RequestEnds());
        ASSERT_EQ(server->Requests().size(), mails);
        EXPECT_THAT(server->Requests().back(), StartsWith("GET /zrq?from=a%26b%40c.d&to=x%20y%40z.org&game="));
        // The shell discards a finished request.
        App().DeleteWebUpdater();

        // The confirmation is still missing after 780 ms and there after 40 more, which puts it at
        // 800 with a margin of 20 on each side.
        RunFor(780);
        EXPECT_EQ(DialogUp(), ShellDialogId::Options);
        RunFor(40);
        ASSERT_EQ(DialogUp(), ShellDialogId::MailConfirmation);
        EXPECT_TRUE(Texts(*Stage().GetDialog()).at(0).starts_with(u"Sent"));

        Settle();
        ClickItem(*Stage().GetDialog(), kOk);
        RunFor(2000);
        EXPECT_EQ(DialogUp(), ShellDialogId::Options);
    }
}

TEST_F(OptionsMailTest, ARefusedAddressSendsNothing) {
    OpenOptions();
    Send(u"nobody");
    RunFor(1000);

    EXPECT_EQ(App().GetWebUpdater(), nullptr);
    EXPECT_EQ(DialogUp(), ShellDialogId::TellAFriend);
    EXPECT_THAT(Texts(*script->tellAFriendDialog), Contains(u"Not valid"));
}

TEST_F(OptionsMailTest, AMailThatReachesNoServerIsNotConfirmed) {
    server.reset();
    OpenOptions();
    Send(u"x@z.org");
    ASSERT_TRUE(RequestEnds());
    RunFor(2000);
    EXPECT_EQ(DialogUp(), ShellDialogId::Options);
}

TEST_F(OptionsMailTest, TheConfirmationWaitsForTheRequestAndForTheDialogOnTop) {
    // The server takes the request and does not answer, so 2000 ms pass without a confirmation,
    // far more than the 800 it takes otherwise.
    server->FallSilent();
    OptionsDialog& dialog = OpenOptions();
    Send(u"x@z.org");
    RunFor(2000);
    EXPECT_EQ(DialogUp(), ShellDialogId::Options);

    ClickItem(dialog, kMoreInfo);
    // The request has to arrive before the server goes: one that reached the server is confirmed
    // even without a reply, one that found no server is not.
    ASSERT_TRUE(WaitUntil([this] { return !server->Requests().empty(); }));
    server.reset();
    ASSERT_TRUE(RequestEnds());
    Settle();
    ASSERT_EQ(DialogUp(), ShellDialogId::HighDetail);

    ClickItem(*script->highDetailDialog, kOk);
    Settle();
    EXPECT_EQ(DialogUp(), ShellDialogId::MailConfirmation);
}

TEST_F(OptionsMailTest, ARunningRequestIsLoggedAndTheMailStillGoes) {
    OpenLog();
    OpenOptions();
    ClickItem(*script->optionsDialog, kTell);
    Settle();
    script->tellAFriendDialog->GetItemByID(TellAFriendDialog::kSecondInputId)->SetText(u"x@z.org");

    // Declared before the thread that resets it: the thread is joined at the end of the test,
    // before this pointer goes.
    auto silent = std::make_unique<HttpServer>();
    silent->FallSilent();
    // The first request goes to the silent server and stays with it when the address changes two
    // lines on, so the mail alone reaches the other server.
    WebUpdater::SetUpdateServer(silent->Address());
    App().CreateNewWebUpdater(WebUpdaterMode::UpdateCheck, u"", u"");
    WebUpdater::SetUpdateServer(server->Address());

    // Sending waits for the first request, which ends when its server goes.
    const std::jthread closer([&silent] {
        // Return does not come back while the first request runs, so that server has to be removed
        // from another thread. The log line comes first, since it shows that the mail met the
        // running request.
        EXPECT_TRUE(WaitUntil([] { return ReadLog().find("Send E-Mail Failed!  x%40z.org") != std::string::npos; }));
        silent.reset();
    });
    TapKey(SDLK_RETURN);
    ASSERT_TRUE(RequestEnds());
    EXPECT_THAT(server->Requests(), ElementsAre(HasSubstr("to=x%40z.org")));
}

}  // namespace
}  // namespace Kv::Test
