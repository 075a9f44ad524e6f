/*
 * Checks how the application starts, from the files that its constructor reads to the fonts,
 * screen, audio and update check, and how it shuts down. In the first part a test sets its answers
 * and writes its configuration files, then calls Start, because both are read during the start.
 * AnsweringGame passes the answers on through its overrides and records what the start asked of
 * it. The second part only constructs and destroys a plain Korvane, and compares standard error
 * and the log with the files that were present, missing, empty or hidden by a copy in the data
 * folder.
 */
#include <chrono>
#include <thread>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "app/Script.h"
#include "audio/Audio.h"
#include "audio/Channel.h"
#include "audio/Music.h"
#include "cast/CastMemberText.h"
#include "foundation/Clock.h"
#include "graphics/Font.h"
#include "graphics/SdlSurface.h"
#include "shell/WebUpdater.h"
#include "support/Fonts.h"
#include "support/HttpServer.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace {

using Kv::Test::Cat;
using testing::HasSubstr;

struct Answers {
    bool multiplayer = false;
    bool embedded = false;
    const char16_t* fontFile = nullptr;
};

// Takes its answers from the fixture and notes what the start does with them. The using
// declarations open the list of nested scenes and its change flag to the tests.
struct AnsweringGame : Korvane {
    explicit AnsweringGame(const Answers& given) : answers(given) {}

    bool MultiplayerGame() override { return answers.multiplayer; }
    bool IsEmbeddedInQuorlHost() override { return answers.embedded; }
    // Differs from the 3 that a test puts into the settings, so the channel count shows which of
    // the two was used.
    int GetNumAudioChannels() override { return 5; }
    const char16_t* GetDefaultFontName() override {
        return answers.fontFile ? answers.fontFile : Korvane::GetDefaultFontName();
    }
    AnimationManager* CreateAnimationManager(bool fullScreen) override {
        askedForFullScreen = fullScreen;
        return Korvane::CreateAnimationManager(fullScreen);
    }
    void SetDialogAttributes() override {
        // Records the state at the moment of the hook: fonts made, audio open, and no master input
        // on the scene yet. The scene must exist by then, since it is used without a check.
        hookFoundAllReady = fontNormal && Audio::IsOpen() && !animationManager->MasterInput();
    }

    using Korvane::secondaryManagers;
    using Korvane::secondaryManagersChanged;

    // A reference, so a test can change an answer after the start, as the font file test does
    // before it makes the fonts again.
    const Answers& answers;
    bool askedForFullScreen = false;
    bool hookFoundAllReady = false;
};

class KorvaneStartTest : public Kv::Test::SceneFixture {
protected:
    // Left empty so that nothing starts before the test has written its files and set its answers.
    void SetUp() override {}
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<AnsweringGame>(answers); }

    AnsweringGame& Game() { return static_cast<AnsweringGame&>(App()); }

    // The section header takes the first line, so the given settings begin on the second. The file
    // must be in place before Start reads it.
    void StartWithSettings(const std::string& settings) {
        WriteFile("game.cfg", "[game]\n" + settings);
        Start();
    }

    Answers answers;
};

TEST_F(KorvaneStartTest, OpensTheScreenAndTheAudioThatTheSettingsAskFor) {
    WriteFile("cfg/vendor.cfg", "[vendor]\nname=Shop\n");
    OpenLog();
    // Despite its name, appbytesperpixel holds bits: 16 gives a screen with 16 bits per pixel.
    StartWithSettings("appwidth=320\nappheight=200\nappbytesperpixel=16\naudiochannels=3\nfullscreen=0\n");

    const SDL_Surface& screen = *SDL_GetVideoSurface();
    EXPECT_EQ(std::tuple(screen.w, screen.h, screen.format->BitsPerPixel), std::tuple(320, 200, 16));
    // Compares pointers: the default format is the screen's own format object, not an equal copy.
    EXPECT_EQ(Canvas::GetDefaultPixelFormat(), screen.format);
    EXPECT_EQ(Audio::GetFrequency(), 22050);
    EXPECT_EQ(Channel::ChannelCount(), 3);
    EXPECT_EQ(Debug::GetProductDistributor(), u"Shop");
    EXPECT_EQ(App().GetWebUpdater(), nullptr);
    EXPECT_TRUE(Game().hookFoundAllReady);
    EXPECT_THAT(ReadLog(), HasSubstr("Session ID " + std::to_string(App().GetSessionId())));
    // 2016 is 0x7E0, the six green bits of a 16-bit pixel with five bits each for red and blue.
    EXPECT_THAT(ReadLog(), HasSubstr("Display format: Gmask:  2016"));
}

TEST_F(KorvaneStartTest, A16BitGameKeepsTheFormatOfItsFirst32BitScreen) {
    StartWithSettings("appbytesperpixel=16\nfullscreen=0\n");
    // Fetches the screen and the formats anew on each call, because a change of video mode can
    // replace the surface and its format. The 32-bit record must stay 8 bits per colour with red
    // on top, while the screen and new sprites stay at 16 bits.
    const auto expectFormats = [](const char* when) {
        const SDL_PixelFormat& record = *Canvas::Get32PixelFormat();
        EXPECT_EQ(std::tuple(int{record.BitsPerPixel}, int{record.BytesPerPixel}, record.Rmask, record.Gmask,
                             record.Bmask, int{record.Rloss}),
                  std::tuple(32, 4, 0xFF0000u, 0xFF00u, 0xFFu, 0))
            << when;
        const SDL_Surface& screen = *SDL_GetVideoSurface();
        EXPECT_EQ(screen.format->BitsPerPixel, 16) << when;
        EXPECT_EQ(Canvas::GetDefaultPixelFormat(), screen.format) << when;

        Canvas sprite(2, 2, nullptr);
        EXPECT_EQ(sprite.GetSurface()->format->BitsPerPixel, 16) << when;
        EXPECT_EQ(Kv::PixelLayout::Of(*sprite.Get32Surface()->format), Kv::PixelLayout::Of(record)) << when;
    };
    expectFormats("after the start");

    Manager().SetScreenMode(true);
    Frame();
    ASSERT_TRUE(Manager().IsFullScreen());
    expectFormats("after a switch to full screen");
}

TEST_F(KorvaneStartTest, WithoutSettingsAsksForFullScreenAndTheGamesOwnChannelCount) {
    StartWithSettings("");
    // Without a fullscreen key the application asks for full screen, and without audiochannels it
    // takes the game's 5.
    EXPECT_TRUE(Game().askedForFullScreen);
    EXPECT_EQ(Channel::ChannelCount(), 5);
}

TEST_F(KorvaneStartTest, AMultiplayerGameStartsInAWindow) {
    answers.multiplayer = true;
    StartWithSettings("fullscreen=1\n");
    // The game's multiplayer answer outranks fullscreen=1 in the settings.
    EXPECT_FALSE(Game().askedForFullScreen);
}

TEST_F(KorvaneStartTest, TheUpdateCheckStartsWithTheGameAndKeepsItInAWindow) {
    StartWithSettings("fullscreen=1\nallowwebupdater=1\n");
    EXPECT_FALSE(Game().askedForFullScreen);
    ASSERT_NE(App().GetWebUpdater(), nullptr);
    EXPECT_EQ(App().GetWebUpdater()->requestMode, WebUpdaterMode::UpdateCheck);

    // A weak pointer, so it can show that making the second updater destroyed the first instead of
    // leaving both alive.
    const Kv::Weak<WebUpdater> first = App().GetWebUpdater();
    App().CreateNewWebUpdater(WebUpdaterMode::Tracking, u"query", u"");
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(App().GetWebUpdater()->param1, u"query");
}

TEST_F(KorvaneStartTest, ShutdownGivesARequestFiveSecondsBeforeItComplains) {
    constexpr uint32_t kWaitedMs = 5020;
    Kv::Test::HttpServer server;
    server.FallSilent();
    WebUpdater::SetTrackingServer(server.Address());
    // Far longer than the shutdown waits, so the request cannot end by its own deadline and hide
    // the complaint.
    WebUpdater::SetDeadline(60'000);
    OpenLog();
    StartWithSettings("usedebugvar=1\n");

    App().CreateNewWebUpdater(WebUpdaterMode::Tracking, u"query", u"");
    const uint32_t start = Kv::Clock::Ticks();
    // The request runs until the shutdown has waited for it, however long that takes here.
    const std::jthread speaker([&] {
        // The server speaks only after the full wait has passed. Without this thread the request
        // would hang on, since Shutdown blocks the test's own thread. The server is declared
        // earlier and so outlives the thread, which is joined when it goes out of scope.
        WaitUntil([&] { return Kv::Clock::Ticks() - start >= kWaitedMs; });
        server.Speak();
    });
    Shutdown();
    // The comparison is exact, so a change to how long or in what steps the shutdown waits shows
    // up here.
    EXPECT_EQ(Kv::Clock::Ticks() - start, kWaitedMs);
    EXPECT_THAT(ReadLog(), HasSubstr("Web Updater Did not Quit Properly!"));
}

TEST_F(KorvaneStartTest, TheDistributorCanForbidTheUpdateCheck) {
    // The settings allow the check, but canConnect=0 in the distributor's file outranks them.
    WriteFile("cfg/vendor.cfg", "[vendor]\ncanConnect=0\n");
    StartWithSettings("allowwebupdater=1\n");
    EXPECT_EQ(App().GetWebUpdater(), nullptr);
}

TEST_F(KorvaneStartTest, RunsSilentWithoutAnAudioDevice) {
    // SDL knows no audio driver of this name, so opening the audio fails as it does on a machine
    // without a device.
    setenv("SDL_AUDIODRIVER", "none", 1);
    OpenLog();
    StartWithSettings("usedebugvar=2\n");

    EXPECT_FALSE(Application::quit);
    EXPECT_FALSE(Music::IsMusicOn());
    EXPECT_THAT(ReadLog(), HasSubstr("Failed to Open Audio"));
    // With no mixer open the earlier volume reads as 0. The calls after it have no result to
    // compare; they only have to return without audio.
    EXPECT_EQ(App().SetVolumeSounds(50), 0);
    App().SetVolumeMusic(50);
    App().PauseGame(true, false);
    App().UnPauseGame(true);
}

TEST_F(KorvaneStartTest, AnEmbeddedGameOpensNoWindow) {
    answers.embedded = true;
    Start();
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);
    // There is no SDL screen to read here, yet the scene is still drawn, so the pixel has its
    // background colour.
    EXPECT_EQ(Pixel(30, 20), BackgroundPixel(30, 20));
}

TEST_F(KorvaneStartTest, MakesTheDefaultFontsAndRegistersOthersUnderTheirSectionNames) {
    const std::string font = std::string("font=") + Kv::Test::kFontPath + "\n";
    // The values under [registeredfonts] name sections, and those sections' names become the
    // fonts' names; the keys a, b and c do not. Two keys may point to the same section. The
    // missing.ttf is never needed, since the game gives its own default font file below.
    WriteFile("cfg/fonts.cfg",
              "[font]\nname=missing.ttf\nsize=20\nsmallsize=10\ndialogsize=30\n"
              "[registeredfonts]\na=title\nb=body\nc=title\n"
              "[title]\nfontsize=24\nfontstyle=1\n" +
                  font + "[body]\n" + font);
    answers.fontFile = Kv::Test::kFontFile;
    Start();

    const Korvane& app = App();
    // The styles are SDL_ttf's bits: 1 bold, 2 italic, 4 underline. The body section gives neither
    // size nor style, so it gets 16 and 0.
    const struct {
        Font* font;
        int size;
        int style;
    } cases[] = {
        {app.fontNormal, 20, 0},
        {app.fontBold, 20, 1},
        {app.fontItalic, 20, 2},
        {app.fontUnderline, 20, 4},
        {app.smallFontNormal, 10, 0},
        {app.smallFontBold, 10, 1},
        {app.smallFontItalic, 10, 2},
        {app.smallFontUnderline, 10, 4},
        {app.dialogFontBold, 30, 1},
        {ConfigFile::GetRegisteredFont(u"title"), 24, 1},
        {ConfigFile::GetRegisteredFont(u"body"), 16, 0},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.font, nullptr);
        // Measured against a font made afresh in the wanted size, so no height in pixels is
        // written down here.
        EXPECT_EQ(c.font->GetH(), Font(Kv::Test::kFontFile, c.size).GetH());
        EXPECT_EQ(c.font->GetStyle(), c.style);
    }
    EXPECT_EQ(ConfigFile::GetRegisteredFont(u"a"), nullptr);
}

TEST_F(KorvaneStartTest, ReplacedFontsServeTheirMembersUntilTheEndWhenEverythingIsFreed) {
    OpenLog();
    Start();
    // Watches the first default font without keeping it alive. The text made next still draws with
    // it after the defaults are replaced.
    const Kv::Weak<Font> old = App().fontNormal;
    auto* text = new CastMemberText(&Stage(), u"a", old, Color::White(), Color::White(), Color(), 100, 0, 0, 1);
    App().ShowFPS(true);
    RunFor(3 * kFrameMs);

    App().SetDefaultFontName(Kv::Test::kMonoFontFile);
    // Made twice, so the first font has to outlast more than one replacement.
    App().CreateFonts();
    App().CreateFonts();
    EXPECT_TRUE(App().fontNormal->Monospaced());
    ASSERT_NE(old.Get(), nullptr);
    text->SetText(u"still drawn");
    EXPECT_GT(text->GetActualWidth(), 0);
    // The frame-rate text keeps the font that it was made with.
    RunFor(30 * kFrameMs);
    EXPECT_TRUE(MatchesFullRepaint());

    // Asking twice must give the same object, not load the theme a second time.
    EXPECT_EQ(App().GetThemeConfig(), App().GetThemeConfig());
    App().GetGameSettings()->SetMusicVolume(7, false);
    Shutdown();
    Korvane::ExitChecks();
    EXPECT_EQ(Korvane::GetApp(), nullptr);
    // The volume was changed only in memory, so finding it here shows that ending the game wrote
    // the settings to the data folder.
    EXPECT_THAT(ReadFile(DataDir() / "game.cfg"), HasSubstr("musicvol=7"));
    EXPECT_THAT(ReadLog(), HasSubstr("Total objects used"));
}

TEST_F(KorvaneStartTest, FontFilesThatDoNotOpenAreNamedInTheFontsFile) {
    WriteFile("cfg/fonts.cfg",
              "[font]\nname=fonts/missing.ttf\nsize=20\nsmallsize=10\ndialogsize=30\n"
              "[registeredfonts]\na=title\n[title]\nfont=fonts/gone.ttf\nfontsize=24\n");
    OpenLog();
    Start();
    // Builds the expected message: the name as given, the size, the full path tried, and the place
    // in the fonts file that named it, if there is one.
    const auto lineOf = [&](const std::string& file, const std::string& where, int size) {
        return "Cannot create " + file + " font of size: " + std::to_string(size) + " (tried " +
               (GameDir() / file).string() + where + ")";
    };
    const std::string defaultFont = "; named in cfg/fonts.cfg, section [font], key \"name\"";
    std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, lineOf("fonts/gone.ttf", "; named in cfg/fonts.cfg, section [title], key \"font\"", 24)),
              1);
    // The normal and small sizes each come in four styles and the dialog font only in bold, which
    // makes 4 + 4 + 1 messages. The registered title font adds the tenth.
    EXPECT_EQ(Occurrences(log, lineOf("fonts/missing.ttf", defaultFont, 20)), 4);
    EXPECT_EQ(Occurrences(log, lineOf("fonts/missing.ttf", defaultFont, 10)), 4);
    EXPECT_EQ(Occurrences(log, lineOf("fonts/missing.ttf", defaultFont, 30)), 1);
    EXPECT_EQ(Occurrences(log, "Cannot create"), 10);

    // The game's own file is its own.
    answers.fontFile = u"mine.ttf";
    App().CreateFonts();
    log = ReadLog();
    EXPECT_EQ(Occurrences(log, lineOf("mine.ttf", "", 20)), 4);
    // The log still holds the first ten messages. Making the default fonts again adds nine, and
    // the registered font is not tried again.
    EXPECT_EQ(Occurrences(log, "Cannot create"), 19);
}

TEST_F(KorvaneStartTest, AFontThatTheFontsFileDoesNotNameIsNotSaidToBeNamedThere) {
    WriteFile("cfg/fonts.cfg", "[font]\nsize=20\n");
    OpenLog();
    Start();
    const std::string log = ReadLog();
    // The default fonts come from one name, so each size says it once.
    const std::string missing = ", no file named (key \"name\" is missing in cfg/fonts.cfg, section [font])";
    EXPECT_EQ(Occurrences(log, "Cannot create font of size: 20" + missing), 1) << log;
    // The small and dialog sizes are missing too and read as 0, so five fonts share this one
    // message.
    EXPECT_EQ(Occurrences(log, "Cannot create font of size: 0" + missing), 1) << log;
    EXPECT_EQ(Occurrences(log, "Cannot create"), 2) << log;
    EXPECT_THAT(log, Not(HasSubstr("named in")));
    // A missing name reads as "0", which is why the log must not present it as a file that
    // somebody named.
    EXPECT_EQ(std::u16string(App().GetDefaultFontName()), u"0");
}

TEST_F(KorvaneStartTest, AnEmptyFontsFileGivesFontsNamedZeroOfSizeZero) {
    WriteFile("cfg/fonts.cfg", "");
    Start();

    EXPECT_EQ(std::u16string(App().GetDefaultFontName()), u"0");
    EXPECT_EQ(std::tuple(App().GetDefaultFontSize(), App().GetDefaultSmallFontSize(), App().GetDefaultDialogSize()),
              std::tuple(0, 0, 0));
    for (const Font* font : {App().fontNormal, App().smallFontUnderline, App().dialogFontBold}) {
        ASSERT_NE(font, nullptr);
        // The Font objects exist even when no file was opened, so callers get an object but no
        // SDL_ttf font inside it. Drawing the frame rate with such a font must still get through
        // the frames below.
        EXPECT_EQ(font->GetRawFont(), nullptr);
    }
    App().ShowFPS(true);
    RunFor(3 * kFrameMs);
}

TEST_F(KorvaneStartTest, ANestedSceneIsListedOnceAndOnlyARealChangeMarksTheList) {
    Start();
    const auto newScene = [] {
        return std::make_unique<AnimationManager>(Korvane::GetApp(), Kv::CreateSurface(10, 10, Kv::kRgb32).release(),
                                                  false, false);
    };
    const auto first = newScene();
    const auto second = newScene();
    const auto third = newScene();
    const auto stranger = newScene();
    AnsweringGame& game = Game();
    const auto listed = [&] {
        std::vector<AnimationManager*> scenes;
        for (AnimationManager* scene : game.secondaryManagers) scenes.push_back(scene);
        return scenes;
    };

    // Adding the first scene again, removing one that was never listed and removing the second
    // scene twice must each leave the list alone.
    const struct {
        AnimationManager* scene;
        bool add;
        bool changes;
    } steps[] = {
        {first.get(), true, true},    {second.get(), true, true},     {third.get(), true, true},
        {first.get(), true, false},   {stranger.get(), false, false}, {second.get(), false, true},
        {second.get(), false, false},
    };
    for (const auto& step : steps) {
        // Cleared before each step, so the flag tells of that step only and not of an earlier one.
        game.secondaryManagersChanged = false;
        App().RegisterSecondaryAnimationManager(step.scene, step.add);
        EXPECT_EQ(game.secondaryManagersChanged, step.changes);
    }
    EXPECT_EQ(listed(), std::vector<AnimationManager*>({first.get(), third.get()}));
}

TEST_F(KorvaneStartTest, APlainScriptIsAskedNothingOfTheShell) {
    Start();
    Script plain(Manager().GetGameTime());
    App().SetScript(&plain);
    Manager().SetScript(&plain);
    EXPECT_EQ(App().GetScript(), &plain);
    EXPECT_EQ(App().LoadMenuResources(false), 0);

    App().dumpCastsNextFrame = true;
    App().PauseGame(true, true);
    RunFor(3 * kFrameMs);
    App().UnPauseGame(true);
    // Ends the game inside the test body, while the script on the stack still exists for the
    // application to use.
    Shutdown();
}

TEST_F(KorvaneStartTest, AsksItsScriptToLoadTheMenuDumpItsCastsAndWaitForItsThreads) {
    struct ShellScript : Script {
        using Script::Script;
        // Both results differ from the 0 that comes back without a script, so the value tells
        // whether the script was asked and with which argument.
        int LoadMenuResources(bool threaded) override { return threaded ? 2 : 1; }
        void DumpCasts() override { ++dumps; }
        void WaitOnThreads() override { ++waits; }

        int dumps = 0;
        int waits = 0;
    };
    Start();
    EXPECT_EQ(App().LoadMenuResources(true), 0);

    ShellScript script(Manager().GetGameTime());
    App().SetScript(&script);
    EXPECT_EQ(App().LoadMenuResources(true), 2);
    // With loading threads turned off, the request for a threaded load reaches the script as a
    // plain one.
    App().GetGameSettings()->allowLoadingThread = false;
    EXPECT_EQ(App().LoadMenuResources(true), 1);

    App().dumpCastsNextFrame = true;
    RunFor(3 * kFrameMs);
    // Three frames but one dump: the request is used up by the frame that serves it.
    EXPECT_EQ(script.dumps, 1);

    Shutdown();
    EXPECT_EQ(script.waits, 1);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

/// The constructor alone, which reads the files that fix the data folder, the settings and the distributor.
class KorvaneFirstFilesTest : public Kv::Test::Fixture {
protected:
    explicit KorvaneFirstFilesTest(Vendor vendor = Vendor::Set) : Fixture(vendor) {}

    /// Constructs and destroys the application, and gives what it wrote on standard error.
    static std::string Construct() {
        testing::internal::CaptureStderr();
        { const Korvane app; }
        // The inner block has already destroyed the application, so anything its destructor wrote
        // is included.
        return testing::internal::GetCapturedStderr();
    }

    /// Every file that the constructor reads.
    static void WriteAllFiles(const std::string& settings) {
        WriteFile("cfg/vendordetails.cfg", "[vendor]\nname=" + Debug::WS2S(kVendor) + "\n");
        WriteFile("game.cfg", "[game]\n" + settings);
        WriteFile("cfg/vendor.cfg", "[vendor]\nname=Shop\n");
        WriteFile("cfg/images.cfg", "[images]\n");
    }
};

class KorvaneFromAnotherFolderTest : public KorvaneFirstFilesTest {
protected:
    // Without a vendor, and with no configuration files written, the constructor meets every file
    // as missing. The data folder's path then has "none" in it.
    KorvaneFromAnotherFolderTest() : KorvaneFirstFilesTest(Vendor::Unset) {}
};

TEST_F(KorvaneFromAnotherFolderTest, SaysWhereItLogsAndThatItFoundNoVendorDetailsThere) {
    Debug::UseDebugVar(false);
    Debug::AllowDebugDotText(true);
    const std::string said = Construct();

    EXPECT_THAT(DataDir().string(), HasSubstr("/none/"));
    EXPECT_EQ(said, "Korvane: logging to " + (DataDir() / "debug.txt").string() + "\n");
    const std::string log = ReadLog();
    EXPECT_THAT(
        log, HasSubstr("FILE NOT FOUND! - cfg/vendordetails.cfg (tried " + InGame("cfg/vendordetails.cfg") + ")\r\n"));
    EXPECT_THAT(log, HasSubstr("FILE NOT FOUND! - cfg/vendor.cfg (tried " + InGame("cfg/vendor.cfg") + ")\r\n"));
    // The settings are optional, and their miss is not an error.
    EXPECT_THAT(log, testing::Not(HasSubstr("game.cfg")));
}

TEST_F(KorvaneFirstFilesTest, WhatComesBeforeTheSettingsIsLoggedOnceTheyTurnTheDebugVarFlagOn) {
    // Makes SDL's video fail to start, which happens before the settings are read. The message
    // therefore has to be kept until usedebugvar=1 is known.
    setenv("SDL_VIDEODRIVER", "none", 1);
    WriteAllFiles("fulscreen 0\nusedebugvar=1\n");
    Debug::UseDebugVar(false);
    Debug::AllowDebugDotText(true);
    const std::string said = Construct();
    ASSERT_NE(SDL_Init(SDL_INIT_VIDEO), 0);  // For the same reason, such as "No available video device".
    // Copied before SDL_Quit, because SDL_GetError returns a pointer into SDL's own buffer.
    const std::string reason = SDL_GetError();
    SDL_Quit();

    EXPECT_EQ(said, "Korvane: logging to " + (DataDir() / "debug.txt").string() +
                        "\nKorvane: SDL did not start: " + reason + "\n");
    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Failed to Init SDL: " + reason + "\r\n"), 1) << log;
    // The line has no equals sign. It is the second, after the [game] header, and it must be
    // reported once although the message was held back.
    EXPECT_EQ(Occurrences(log, "Bad line: fulscreen 0 in game.cfg, line 2\r\n"), 1) << log;
}

TEST_F(KorvaneFirstFilesTest, AGameThatSetsItsTitleAndIconWhenSdlDidNotStartGoesOn) {
    setenv("SDL_VIDEODRIVER", "none", 1);
    WriteAllFiles("");
    // A real image, so a missing file cannot be what keeps SetTitle from using the icon.
    Kv::Test::WritePng("images/icon.png", {"RG", "BY"});
    testing::internal::CaptureStderr();
    {
        Korvane app;
        app.SetTitle(u"Pond", u"images/icon.png");
    }
    // SDL said why it did not start; the game goes on to where it ends.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Korvane: SDL did not start: "));
}

TEST_F(KorvaneFirstFilesTest, WithEveryFilePresentNamesNoMissAndNoCopy) {
    WriteAllFiles("usedebugvar=1\n");
    OpenLog(true);
    const std::string said = Construct();

    EXPECT_EQ(said, "");  // The log was open already.
    EXPECT_THAT(ReadLog(), testing::Not(HasSubstr("tried")));
    EXPECT_THAT(ReadLog(), testing::Not(HasSubstr("in place of")));
    EXPECT_EQ(Debug::GetProductDistributor(), u"Shop");
}

TEST_F(KorvaneFirstFilesTest, ACopyOfTheSettingsInTheDataFolderIsReportedWhenItTurnsTheDebugVarFlagOn) {
    WriteAllFiles("usedebugvar=0\nappwidth=640\n");
    // The copy in the data folder is read in place of the game's own file, so its usedebugvar=1
    // decides, not the 0 beside the game.
    WriteFile(DataDir() / "game.cfg", "[game]\nusedebugvar=1\nappwidth=320\n");
    OpenLog(false);
    Construct();

    const std::string line = HidingLine("game.cfg", "game.cfg") + "\r\n";
    const std::string log = ReadLog();
    ASSERT_THAT(log, HasSubstr(line));
    // The first and the last find agree only when the line is there once.
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_THAT(log, testing::Not(HasSubstr("tried")));
}

TEST_F(KorvaneFirstFilesTest, ACopyOfTheSettingsIsNotReportedWithoutTheDebugVarFlag) {
    WriteAllFiles("usedebugvar=1\n");
    // The flags are the other way round from the test above: the copy turns the flag off, and so
    // its own use goes unmentioned in the log.
    WriteFile(DataDir() / "game.cfg", "[game]\nusedebugvar=0\n");
    OpenLog(false);
    Construct();
    EXPECT_THAT(ReadLog(), testing::Not(HasSubstr("in place of")));
}

TEST_F(KorvaneFirstFilesTest, AnEmptySettingsOrImagesFileIsNamedAsEmpty) {
    WriteAllFiles("");
    WriteFile("game.cfg", "");
    WriteFile("cfg/images.cfg", "");
    OpenLog(false);
    Construct();

    const std::string log = ReadLog();
    for (const char* file : {"game.cfg", "cfg/images.cfg"}) {
        const std::string line = Cat("File is empty: ", file, " (tried ", InGame(file), ")\r\n");
        EXPECT_EQ(Occurrences(log, line), 1) << line << log;
    }
    // The total shows that no other file was called empty.
    EXPECT_EQ(Occurrences(log, "File is empty"), 2);
}

/// The settings' copy in the data folder, and what standard error says of it.
struct SettingsCopy {
    const char* name;
    // Whether the debug log may be written, which decides if its path is named on standard error.
    bool log;
    /// Whether the game's own file was changed after the copy.
    bool gameNewer;
    // When false, the copy hides nothing and must not be mentioned.
    bool gameHasOwn = true;
};

class KorvaneSettingsCopyTest : public KorvaneFirstFilesTest, public testing::WithParamInterface<SettingsCopy> {};

TEST_P(KorvaneSettingsCopyTest, IsNamedOnStandardErrorBesideTheLogsPathWithTheNewerFile) {
    const SettingsCopy& c = GetParam();
    WriteAllFiles("usedebugvar=1\nfullscreen=0\n");
    if (!c.gameHasOwn) fs::remove("game.cfg");
    // What the player's first run flushed.
    WriteFile(DataDir() / "game.cfg", "[game]\nusedebugvar=0\nfullscreen=1\n");
    if (c.gameHasOwn) {
        const auto copyTime = fs::last_write_time(DataDir() / "game.cfg");
        // Sets the time an hour to either side of the copy's, so the order does not hang on how
        // fast the files were written or how finely the disk keeps time.
        fs::last_write_time("game.cfg", copyTime + std::chrono::hours(c.gameNewer ? 1 : -1));
    }
    Debug::UseDebugVar(false);
    Debug::AllowDebugDotText(c.log);
    const std::string said = Construct();

    // The log's path comes first and only with the log, but the line about the copy comes either
    // way. For GameNewer it ends with "in place of the newer" and the path of the game's file.
    std::string expected = c.log ? "Korvane: logging to " + (DataDir() / "debug.txt").string() + "\n" : "";
    if (c.gameHasOwn) {
        expected += Cat("Korvane: reading the data folder's copy ", (DataDir() / "game.cfg").string(), " in place of ",
                        c.gameNewer ? "the newer " : "", InGame("game.cfg"), "\n");
    }
    EXPECT_EQ(said, expected);
    // The copy still wins.
    EXPECT_FALSE(Debug::IsDebugVarUsed());
}

INSTANTIATE_TEST_SUITE_P(Copies, KorvaneSettingsCopyTest,
                         testing::Values(SettingsCopy{"GameNewer", true, true}, SettingsCopy{"CopyNewer", true, false},
                                         SettingsCopy{"WithoutTheLog", false, true},
                                         SettingsCopy{"WithoutAFileOfTheGames", true, false, false}),
                         [](const testing::TestParamInfo<SettingsCopy>& info) { return info.param.name; });

}  // namespace
