/*
 * Takes the shell from the splash through the menu into games and out again, by clicks, keys, a
 * game pad or direct changes of state. The fixture records the states passed and the hooks called,
 * and the tests compare these with the pixels on screen, the cast members and the stored files.
 * Layouts and settings are written before the launch that reads them, while switches on the script
 * or the game are set right after it, before the step that looks at them. Where loading may run on
 * a thread, the tests wait for it before they rely on its results.
 */
#include "ShellFixture.h"
#include "app/ConfigFileGame.h"
#include "audio/Music.h"
#include "cast/CastMemberCursor.h"
#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlLabel.h"
#include "graphics/transitions/ScreenTransitionCrossFade.h"
#include "shell/ConfigFileMenu.h"
#include "shell/CpuSpeed.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/OptionsDialog.h"
#include "stock/RulesDialog.h"
#include "support/Pads.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

class AppScriptTest : public ShellFixture {
protected:
    // Needs a loaded menu that has a layout for the name; without one the text is null.
    std::u16string Label() { return script->playerNameText->GetText(); }
    // Reads the raw file in the data folder, so tests can look for single lines without the
    // parsing that the shell itself uses.
    static std::string StoredPlayers() { return ReadFile(DataDir() / "players.cfg"); }
};

/// The parameter allows loading threads.
class LoaderModesTest : public AppScriptTest, public ::testing::WithParamInterface<bool> {
protected:
    // The setting has to be made before the launch; the parameter is already available while the
    // fixture is being built.
    LoaderModesTest() { settings["allowloadingthread"] = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Threads, LoaderModesTest, ::testing::Bool());

TEST_P(LoaderModesTest, RunsFromTheSplashThroughTwoGamesToTheExit) {
    OpenLog();
    WriteOgg("menu.ogg");
    Append("cfg/menu.cfg", "[background]\nmusic=menu.ogg\n");
    Append("cfg/splash.cfg",
           "[splashpages]\nsplash1img=menu.png\nsplash2img=page.png\nsplash2displaytime=0\nsplash2fadetime=30\n");
    Launch();
    ASSERT_TRUE(Reaches(ShellState::PageShow));
    ASSERT_TRUE(RunUntil([&] { return script->GetState() == ShellState::PageHide; }));
    EXPECT_EQ(Pixel(700, 300), kGreen);
    ASSERT_TRUE(script->splashPageImage);

    OpenMenu();
    // Steps 25 and 26 come once although two pages are named, because the first page belongs to
    // the splash itself and only the second passes through the page steps.
    EXPECT_THAT(script->states, ElementsAre(0, 1, 2, 6, 24, 25, 26, 6, 24, 27, 8, 9, 10, 11));
    EXPECT_EQ(Pixel(700, 300), kBlue);
    EXPECT_FALSE(script->splashPageImage) << "the last page, no longer shown, is kept";
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_EQ(game->menuLoadedOnThread, GetParam());
    EXPECT_EQ(script->loginConfig, nullptr);
    // Compared again after two games, to show that returning to the menu neither leaves cast
    // members behind nor adds any twice.
    const int members = Stage().Size();

    script->states.clear();
    ClickOn(u"startButton 1");
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    EXPECT_EQ(&Stage(), script->GetGameCast());
    EXPECT_EQ(Pixel(700, 300), kBlack);
    EXPECT_EQ(game->GetPlayerName(), u" Ann");
    EXPECT_EQ(game->GetPlayerFileName(), u"Ann.plr");
    // The background may come from the loading thread, so it is waited for before a frame is drawn
    // and the pixel compared.
    script->WaitOnThreads();
    RunFor(50);
    EXPECT_EQ(Pixel(700, 300), BackgroundPixel(700, 300));

    script->ChangeState(ShellState::Restart);
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    script->ChangeState(ShellState::LeaveGame);
    OpenMenu();
    EXPECT_EQ(Pixel(700, 300), kBlue);
    EXPECT_EQ(Stage().Size(), members);
    EXPECT_EQ(script->GetGameVariant(), AppScript::kNoVariant);

    ClickOn(u"QuitButton");
    ASSERT_TRUE(RunUntil([] { return Application::quit; }));
    // The first start is 13 to 16 and 100. The restart, 17, passes through the leaving steps 18 to
    // 20 and goes back in without 14. Leaving is 18 to 20 again, then 8 to 11 bring the menu and
    // 21 to 23 quit.
    EXPECT_THAT(script->states, ElementsAre(13, 14, 15, 16, 100, 17, 18, 19, 20, 13, 15, 16, 100, 18, 19, 20, 8, 9, 10,
                                            11, 21, 22, 23));
    EXPECT_THAT(script->hooks, ElementsAre("splash", "splash gone", "game 2", "game gone", "game 2", "game gone"));
    script->WaitOnThreads();
    // The menu is loaded once and kept across games, while each start loads the game anew.
    EXPECT_EQ(game->menuLoads, 1);
    EXPECT_EQ(game->gameLoads, 2);

    // Asked for just before the script is deleted, so that what they leave open is covered by the
    // check for leftover objects.
    script->ShowOptions();
    script->ShowRules();
    script.reset();
    Shutdown();
    game = nullptr;
    Korvane::ExitChecks();
    EXPECT_EQ(Application::quitCode, 0);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Object Not Cleaned UP")));
}

TEST_P(LoaderModesTest, ASplashThatSkipsItsStepsStillGetsItsMenu) {
    Launch();
    // Sends the splash past the steps that normally follow it. The menu must still be loaded, and
    // once only.
    script->afterSplash = ShellState::NextPage;
    OpenMenu();
    EXPECT_EQ(game->menuLoads, 1);
}

TEST_P(LoaderModesTest, TheBypassSkipsThePagesAndLoadsOnce) {
    settings["splashbypass"] = 1;
    // Gives the bypass a page to skip; without one, the missing page steps would prove nothing.
    Append("cfg/splash.cfg", "[splashpages]\nsplash2img=page.png\n");
    OpenMenu();
    EXPECT_THAT(script->states, ElementsAre(0, 1, 6, 27, 8, 9, 10, 11));
    EXPECT_EQ(game->menuLoads, 1);
}

TEST_P(LoaderModesTest, WithoutAMenuTheGameStartsAtOnceAndCanRestartAndQuit) {
    Append("cfg/splash.cfg", "nomenu=1\n");
    Launch();
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    EXPECT_THAT(script->states, ElementsAre(0, 1, 2, 6, 24, 27, 15, 16, 100));
    // No start button was pressed, so the game begins with variant -1, and it does so before the
    // splash is taken away.
    EXPECT_THAT(script->hooks, ElementsAre("splash", "game -1", "splash gone"));

    script->WaitOnThreads();
    // With the rating switched on, the update below would touch the menu's rating text. There is
    // no menu here, so the buttons, the rating and the saved player must each cope with a missing
    // menu configuration.
    script->showPlayerRating = true;
    for (const int id : {ShellButtonId::Options, ShellButtonId::Rules, ShellButtonId::PlayAs, ShellButtonId::Update}) {
        script->ButtonClicked(id, SDL_BUTTON_LEFT);
    }
    script->UpdatePlayerRating(1600);
    EXPECT_FALSE(script->SetPlayAsNamesFromSave(u"Ann.sav"));
    EXPECT_EQ(DialogUp(), 0);
    EXPECT_EQ(script->menuConfig, nullptr);

    script->ChangeState(ShellState::Restart);
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    script->ChangeState(ShellState::Quit);
    EXPECT_TRUE(RunUntil([] { return Application::quit; }));
}

TEST_P(LoaderModesTest, WithoutAnyLayoutEveryButtonIsHarmless) {
    std::filesystem::remove_all("cfg");
    OpenMenu();
    EXPECT_EQ(script->playerNameText, nullptr);
    // Runs one id past DistLink, so that a button the script does not know is clicked too.
    for (int id = ShellButtonId::Options; id <= ShellButtonId::DistLink + 1; ++id) {
        script->ButtonClicked(id, SDL_BUTTON_LEFT);
        // Gives a dialog time to open if there is one; Enter and Escape then answer it, so that it
        // cannot block the next button.
        RunFor(400);
        TapKey(SDLK_RETURN);
        TapKey(SDLK_ESCAPE);
        RunFor(100);
    }
    PlayAndReturn();
    script->ButtonClicked(ShellButtonId::Quit, SDL_BUTTON_LEFT);
    EXPECT_TRUE(RunUntil([] { return Application::quit; }));
}

TEST_F(AppScriptTest, TheLoadingTextShowsUntilASlowLoaderIsDone) {
    settings["allowloadingthread"] = 1;
    WriteFile("cfg/loading.cfg",
              std::string("[Init]\nPriority=-3\nMove=0,0\nText=Loading\nFont=") + kFontPath + "\nFontSize=16\n");
    Launch();
    // Holds the loader back, so that the shell has to stay in the menu step with the loading text
    // as its only cast member.
    game->holdMenu = true;
    ASSERT_TRUE(Reaches(ShellState::Menu));
    RunFor(200);
    EXPECT_EQ(script->GetState(), ShellState::Menu);
    ASSERT_EQ(Stage().Size(), 1);
    CastMember* text = Stage().GetCastMembers()[0];
    // The text's state stays below 100 while it is shown and reaches at least 100 once the menu
    // has taken over.
    EXPECT_LT(text->GetState(), 100);
    EXPECT_NE(PictureOf(Manager(), 0, 0, 60, 20), SolidPicture(60, 20, 'K'));

    game->holdMenu = false;
    OpenMenu();
    EXPECT_GE(text->GetState(), 100);
}

TEST_F(AppScriptTest, TheRatingTitlesCanBeReadWhileTheLoaderAddsThem) {
    constexpr int kTitles = 500;
    std::u16string titles = u"[ratingTitles]\n";
    // Title 7 becomes "Rank 7" for the range 7 to 8, so a lookup with 7 has one right answer as
    // soon as the entry is there.
    for (int i = 0; i < kTitles; ++i) titles += Format(u"title%d=Rank %d\ntitlerange%d=%d,%d\n", i, i, i, i, i + 1);
    Append("cfg/menu.cfg", Debug::WS2S(titles));
    settings["allowloadingthread"] = 1;
    Launch();
    game->holdMenu = true;
    ASSERT_TRUE(Reaches(ShellState::Menu));

    // The loader is released only now, so that the reads in the loop overlap with its additions.
    // Each read must give either nothing or the whole title, never a part.
    game->holdMenu = false;
    while (!script->menuResourcesLoaded) ASSERT_THAT(game->GetPlayerTitle(7, 0), AnyOf(u"", u"Rank 7"));
    EXPECT_EQ(game->GetPlayerTitle(kTitles - 1, 0), u"Rank 499");
}

TEST_F(AppScriptTest, InFullScreenTheMonitorGetsTimeBeforeTheSplashAndTheMenu) {
    settings["fullscreen"] = 1;
    Launch();
    // GetState changes as soon as a step is asked for, while the recorded states grow only when it
    // runs. The step must not have run 50 ms before its delay is over, and must have run 10 ms
    // after.
    for (const auto& [state, delayMs] : {std::pair{ShellState::Splash, 2000}, {ShellState::Menu, 1500}}) {
        ASSERT_TRUE(RunUntil([&, wanted = state] { return script->GetState() == wanted; }));
        RunFor(delayMs - 50);
        EXPECT_NE(script->states.back(), state);
        RunFor(60);
        EXPECT_EQ(script->states.back(), state);
    }
}

TEST_F(AppScriptTest, AFadeThatATransitionRefusedIsAskedForAgain) {
    OpenMenu();
    Image page(u"page.png", nullptr);
    ScreenTransitionCrossFade transition(&Manager(), &page, 300, nullptr);
    // The running transition takes 300 ms and refuses the fade that the quit asks for. After 250
    // ms the script must still be waiting in QuitFade, and after 450 ms its repeated request must
    // have gone through.
    transition.Start();
    script->ButtonClicked(ShellButtonId::Quit, SDL_BUTTON_LEFT);
    RunFor(250);
    EXPECT_EQ(script->GetState(), ShellState::QuitFade);
    RunFor(200);
    EXPECT_TRUE(Application::quit);
}

// Thresholds are given relative to the measured speed, so the cases hold on any machine. With 1000
// MHz the first case sets 999 and 1000: 1000 is above 999, so detail is high, and not below 1000,
// so double buffering stays allowed.
struct ProcessorCheck {
    int cpuThresholdAbove;    ///< "cputhreshold" less the measured megahertz
    int cpuSbThresholdAbove;  ///< "cpusbthreshold" less the measured megahertz
    bool highDetail;
    bool allowDoubleBuffered;
};

class ProcessorCheckTest : public AppScriptTest, public ::testing::WithParamInterface<ProcessorCheck> {};

// Only a result above "cputhreshold" gives high detail, and only one below "cpusbthreshold" forbids double buffering.
INSTANTIATE_TEST_SUITE_P(Thresholds, ProcessorCheckTest,
                         ::testing::Values(ProcessorCheck{-1, 0, true, true}, ProcessorCheck{0, 1, false, false},
                                           ProcessorCheck{-1, 1, true, false}));

TEST_P(ProcessorCheckTest, TheProcessorCheckChoosesTheDetailAndIsNotRepeated) {
    const auto [cpuThresholdAbove, cpuSbThresholdAbove, highDetail, allowDoubleBuffered] = GetParam();
    // Must use the same arguments as the start-up, or the two measurements could differ and the
    // thresholds would miss their edge.
    const int mhz = GetCPUSpeedMHz(1, 50, 15, 0x100);  // what the start-up measures on the counters that are set
    settings["checkcpu"] = 1;
    // Starts from the opposite of the expected value, so a check that did nothing would be
    // noticed.
    settings["highdetail"] = !highDetail;
    settings["cputhreshold"] = mhz + cpuThresholdAbove;
    settings["cpusbthreshold"] = mhz + cpuSbThresholdAbove;
    Launch();
    Frame();
    EXPECT_EQ(game->GetHighDetail(), highDetail);
    if (!allowDoubleBuffered) {
        // Forbidding double buffering saves the settings at once, with the detail that the check chose.
        const ConfigFileGame saved(u"game.cfg");
        EXPECT_EQ(saved.highDetail, highDetail);
        EXPECT_FALSE(saved.allowDoubleBuffered);
        EXPECT_FALSE(saved.checkCpu);
    }

    // Where double buffering stays allowed, the result need not be saved at once, so the file is
    // read again after the application has gone.
    script.reset();
    Shutdown();
    game = nullptr;
    const ConfigFileGame stored(u"game.cfg");
    EXPECT_EQ(stored.highDetail, highDetail);
    EXPECT_EQ(stored.allowDoubleBuffered, allowDoubleBuffered);
    EXPECT_FALSE(stored.checkCpu);
}

TEST_F(AppScriptTest, DialogsAreReplacedForgottenAndFreedOnWhicheverCastTheyAre) {
    for (const char* file : {"cfg/doptions.cfg", "cfg/drules.cfg"}) WriteFile(file, DialogLayout());
    OpenMenu();
    ClickOn(u"OptionsButton");
    // A weak pointer turns null when its object is destroyed, which lets the test tell a dialog
    // that was merely replaced from one that has been freed.
    const Weak<CastMember> first = script->optionsDialog.Get();
    script->ShowOptions();
    EXPECT_EQ(Stage().GetDialog(), script->optionsDialog.Get());
    EXPECT_NE(first, nullptr) << "it may still be running a callback";
    // The replaced dialog is freed by the next frame and not inside the call that replaced it.
    Frame();
    EXPECT_EQ(first, nullptr);

    script->ChangeState(ShellState::Start);
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    script->ShowRules();
    EXPECT_EQ(DialogUp(), ShellDialogId::Rules);
    // Destroys the script's members on the cast without telling the script, whose own reference to
    // the dialog must then clear itself.
    Stage().DestroyCastMembers(script.get());
    EXPECT_EQ(script->rulesDialog.Get(), nullptr);

    // Leaves a dialog open on the game's cast while the script is deleted; it has to go along with
    // the script.
    script->ShowRules();
    script.reset();
    Frame();
    EXPECT_EQ(Stage().Size(), 0);
    EXPECT_EQ(DialogUp(), 0);
}

TEST_F(AppScriptTest, DeletingTheScriptOnTheMenuHandsTheScreenBack) {
    OpenMenu();
    // Taken before the script goes, as afterwards there is nobody left to ask for it.
    Cast* gameCast = script->GetGameCast();
    script.reset();
    Frame();
    EXPECT_EQ(Manager().GetCast(), gameCast);
    EXPECT_EQ(game->GetScript(), nullptr);
}

// The menu

TEST_F(AppScriptTest, TheMenuFileFallsBackOnTheTheme) {
    Launch();
    WriteFile("theme.cfg", "[theme]\nbackground=winter\nmusic=carol\n[background]\nwinter=page.png\ncarol=carol.ogg\n");
    WriteFile("own.cfg",
              "[background]\nimg=tile.png\nnumstartbuttons=12\n[startbutton10]\npos=3,4\n[news]\nwidth=9\n"
              "[animations]\nnum=1\n[unicode]\nnumseparator=.\n[ratingTitles]\ntitle0=Novice\ntitlerange0=0,100\n"
              "title1=Lost\ntitle2=Master\ntitlerange2=100,200\ntitle4=Beyond\ntitlerange4=200,300\n");
    // The theme is read in two steps: its music is "carol", and the entry "carol" in its
    // background section names the file carol.ogg.
    ConfigFile theme(u"theme.cfg");
    const ConfigFileMenu menu(u"own.cfg", &theme, false);

    EXPECT_EQ(menu.background->GetW(), 800);
    EXPECT_EQ(menu.music, u"carol.ogg");
    // Twelve start buttons are asked for and ten are kept. Sections count from 1 and the list from
    // 0, so startbutton10 is found at index 9.
    ASSERT_THAT(menu.startButtonData, SizeIs(10));
    EXPECT_EQ(menu.startButtonData[9]->pos, KvPoint(3, 4));
    EXPECT_EQ(menu.updateButtonData->alpha, 255);
    EXPECT_EQ(menu.quitButtonData->alpha, 0);
    EXPECT_EQ(menu.newsWidth, 0) << "there is no news font";
    EXPECT_EQ(menu.animationData.at(0)->config, u"0");
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u".");
    // A title without a range, as "Lost", is left out but does not end the list. A missing number
    // does, so with no title3 the entry title4 is not reached.
    EXPECT_THAT(game->playerTitles, ElementsAre(u"Novice", u"Master"));
    EXPECT_EQ(game->GetPlayerTitle(150, 0), u"Master");
}

TEST_F(AppScriptTest, TheMenuHasLinksAnimationsAndExtras) {
    WriteFile("cfg/vendor.cfg",
              "[hostlink]\nurl=http://host/\nrelpos=left\nimg=button.png\n[distlink]\nrelpos=right\nimg=button.png\n");
    WriteFile("cfg/star.cfg", "[Init]\nImageFile=button.png\nMove=1,1\n");
    // The vendor file picks a named position, such as "left", and the menu file gives the
    // coordinates for that name.
    Append("cfg/menu.cfg",
           "[hostlink]\nleft=600,40\n[distlink]\nright=700,40\n[multiline]\nsplit=1\nend=!?\n"
           "[animations]\nnum=2\nanim1config=\nanim1img=button.png\nanim1frames=4\nanim1pos=600,100\nanim1speed=20\n"
           "anim2config=cfg/star.cfg\nanim2pos=600,140\n"
           "[extras]\nc=leave\nb=unknown\na=caption\n[caption]\ntype=label\n"
           "[leave]\ntype=button\nimg=button.png\nid=11\npos=600,200\n");
    OpenMenu();
    SaveScreen("shell-menu");
    EXPECT_TRUE(MatchesFullRepaint());
    // The button exists even though no update is known, and stays hidden until there is one.
    EXPECT_FALSE(Members(u"UpdateButton").at(0)->IsVisible());
    EXPECT_EQ(AppScript::GetMultilineSplit(), 1);
    EXPECT_EQ(AppScript::GetMultilineEnd(), u"!?");

    ASSERT_THAT(script->menuAnimations, SizeIs(2));
    EXPECT_TRUE(script->menuAnimations[0]->GetLooping());
    EXPECT_EQ(script->menuAnimations[1]->GetY(), 140);
    // Extras are created in the order of their keys, whatever their order in the file: a is the
    // label, b names a section that does not exist and is skipped, and c is the button.
    ASSERT_THAT(script->menuExtraControls, SizeIs(2));
    EXPECT_NE(dynamic_cast<ControlLabel*>(script->menuExtraControls[0].get()), nullptr) << "key a comes first";
    EXPECT_NE(dynamic_cast<ControlButton*>(script->menuExtraControls[1].get()), nullptr);
    const int members = Stage().Size();
    // Creating the menu's objects a second time must not put them on the stage twice.
    script->CreateMenuObjects();
    EXPECT_EQ(Stage().Size(), members);

    // The vendor file gives this link no address, so it is disabled and a click on it opens
    // nothing.
    EXPECT_FALSE(Members(u"dist button").at(0)->GetEnabled());
    ClickOn(u"dist button");
    ClickOn(u"host button");
    EXPECT_THAT(script->opened, ElementsAre(u"http://host/"));
    ClickOn(u"menu extra button");
    EXPECT_TRUE(Reaches(ShellState::Exit));
}

// The player

TEST_F(AppScriptTest, AStartButtonAsksForAPlayerWhenTheCurrentOneIsGone) {
    // The current player is missing from the list. The shell then greets nobody by name and
    // deletes the entries about the current player, but keeps the players that do exist.
    WriteFile("players.cfg", "[info]\ncurplayer=Gone\ncurplayerloc=Oslo\n[players]\nAnn=1\n");
    WritePlayerLayouts();
    OpenMenu();
    EXPECT_EQ(Label(), u"Welcome");
    EXPECT_THAT(StoredPlayers(), Not(HasSubstr("curplayer")));
    EXPECT_THAT(StoredPlayers(), HasSubstr("Ann=1"));

    ClickOn(u"startButton 1");
    EXPECT_EQ(DialogUp(), ShellDialogId::PlayAs);
    EXPECT_EQ(script->GetState(), ShellState::MenuIdle);
    // The start that was interrupted by the question goes on with the variant of the button first
    // clicked, so the player need not click again.
    Answer(kYes);
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    EXPECT_THAT(script->hooks, Contains("game 2"));
    EXPECT_EQ(game->GetPlayerNameOnly(), u"Ann");
}

TEST_F(AppScriptTest, ADamagedPlayersFileIsNotReplaced) {
    // The length is given because the bytes contain a zero, at which the string would otherwise
    // end.
    const std::string damaged("\xFF\xFE\x01\x00garbage", 11);
    WriteFile(DataDir() / "players.cfg", damaged);
    OpenMenu();
    EXPECT_FALSE(script->PlayerIsSelected(1));
    // The script is deleted before the comparison, so that a save made on leaving would be noticed
    // as well.
    script.reset();
    EXPECT_EQ(StoredPlayers(), damaged);
}

TEST_F(AppScriptTest, TheLabelAndTheRatingFollowThePlayer) {
    WriteFile("cfg/strings.cfg", "[PlayerRating]\ntext=Rating:\n");
    // Puts the name before the greeting; without this setting the greeting comes first.
    Append("cfg/dplayas.cfg", "placement=0\n");
    Append("players.cfg", "[info]\ncurplayerloc=Oslo\n");
    Launch();
    script->showPlayerLocation = script->showPlayerRating = script->takesStart = true;
    OpenMenu();
    EXPECT_EQ(Label(), u"Ann Welcome From Oslo");
    EXPECT_EQ(script->playerRatingText->GetText(), u"");
    EXPECT_EQ(game->GetPlayerRating(), -1);

    script->playersConfig->AddLocation(u"Bob", u"Rome");
    script->playersConfig->AddRating(u"Bob", 1400);
    // False means the dialog was cancelled, so the chosen name must be ignored.
    script->PlayAsDialogClosed(false, u"Bob");
    EXPECT_EQ(script->playersConfig->currentPlayer, u"Ann");
    script->PlayAsDialogClosed(true, u"Bob");
    EXPECT_EQ(Label(), u"Bob Welcome From Rome");
    EXPECT_EQ(script->playerRatingText->GetText(), u"Rating: 1400");

    ClickOn(u"startButton 0");
    EXPECT_EQ(script->GetState(), ShellState::MenuIdle) << "the game took the start over";
    EXPECT_EQ(script->GetGameVariant(), AppScript::kNoVariant);
    // The game gets the same label with the greeting left out. The space beside the greeting
    // stays, which explains the two spaces here and the leading one in " Ann" where the greeting
    // comes first.
    EXPECT_EQ(game->GetPlayerName(), u"Bob  From Rome");

    script->UpdatePlayerRating(1450);
    EXPECT_EQ(script->playerRatingText->GetText(), u"Rating: 1450");
    // The new rating goes into the player's stored entry as well as onto the screen.
    EXPECT_THAT(StoredPlayers(), HasSubstr("Bob=1450"));
}

TEST_F(AppScriptTest, TheChosenPlayerFollowsTheGreetingAndAMissingRatingChangesNothing) {
    WriteFile("cfg/strings.cfg", "[PlayerRating]\ntext=Rating:\n[From]\ntext=of\n");
    Launch();
    script->showPlayerLocation = script->showPlayerRating = true;
    OpenMenu();
    EXPECT_EQ(Label(), u"Welcome Ann");

    script->playersConfig->AddLocation(u"Bob", u"Rome");
    script->PlayAsDialogClosed(true, u"Bob");
    EXPECT_EQ(Label(), u"Welcome Bob of Rome");
    script->SetPlayAsNames();
    EXPECT_EQ(game->GetPlayerName(), u" Bob of Rome");
    EXPECT_EQ(game->GetPlayerNameOnly(), u"Bob");
    EXPECT_EQ(game->GetPlayerLocation(), u"Rome");

    script->UpdatePlayerRating(1300);
    EXPECT_EQ(script->playerRatingText->GetText(), u"Rating: 1300");
    script->playersConfig->AddLocation(u"Ann", u"");
    // Ann has no rating of her own, so after this no rating can be found for her, and the label
    // and the game both keep the 1300 that was set last.
    script->playersConfig->DeleteKey(u"info", u"curplayerrating");
    script->PlayAsDialogClosed(true, u"Ann");
    EXPECT_EQ(Label(), u"Welcome Ann");
    EXPECT_EQ(script->playerRatingText->GetText(), u"Rating: 1300");
    EXPECT_EQ(game->GetPlayerRating(), 1300);
    EXPECT_TRUE(script->PlayerIsSelected(1));
}

TEST_F(AppScriptTest, AGamePadSteersTheCursorToAButtonAndClicksIt) {
    // The pad keeps the state it was fed until the next call, so a button stays down while frames
    // run.
    const auto hold = [](uint16_t buttons) {
        Platform::PadState state;
        state.buttons = buttons;
        FedPads::Installed().Feed(0, state);
    };
    Append("cfg/splash.cfg", "[arrowcursor]\nimg=tile.png\nframes=1\nhotspot=15,15\n");
    OpenMenu();
    const auto pointer = [&] { return game->GetCursor()->GetPointerPosition(); };

    hold(Platform::PadBit::Left);
    ASSERT_TRUE(RunUntil([&] { return pointer().x == 30; }));
    hold(Platform::PadBit::Up);
    ASSERT_TRUE(RunUntil([&] { return pointer().y == 90; }));
    hold(Platform::PadBit::A);
    RunFor(100);
    // The hot spot counts, not the picture's corner: with an offset of 15,15 the corner lies at
    // 15,75 when the pointer is at 30,90.
    EXPECT_EQ(pointer(), KvPoint(30, 90)) << "on the second start button, while the cursor's corner is not";

    // Letting go of the button completes the click.
    hold(0);
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    EXPECT_THAT(script->hooks, Contains("game 2"));
}

TEST_F(AppScriptTest, ASavedGameBringsItsOwnPlayerAndMode) {
    Append("players.cfg", "[info]\ncurplayerloc=Oslo\ncurplayerrating=1900\n[playerrating]\nBob=1200\n");
    Launch();
    script->showPlayerLocation = script->showPlayerRating = true;
    // Dots and brackets in the folder name must not be taken for the mode or the ending. The name
    // "bob" finds the player Bob despite its small letter, and "Puzzle" selects the variant that
    // the second start button has.
    Korvane::_saveGameToLaunch = u"/saves/v1.2 (old)/bob (Puzzle).sav";
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    EXPECT_THAT(script->hooks, Contains("game 2"));
    // The path is cleared once used, so coming back to the menu does not start the same game
    // again.
    EXPECT_THAT(Korvane::_saveGameToLaunch, IsEmpty());
    EXPECT_EQ(game->GetPlayerName(), u" Bob");
    EXPECT_EQ(game->GetPlayerLocation(), u"");
    // Rating and location are Bob's and not those of the player before him: his stored 1200
    // replaces 1900, and Oslo is dropped because he has no location.
    EXPECT_EQ(game->GetPlayerRating(), 1200);
    EXPECT_THAT(StoredPlayers(), HasSubstr("curplayerrating=1200"));
    EXPECT_THAT(StoredPlayers(), Not(HasSubstr("Oslo")));

    // A name that is no known player, or that stands only in the folder, changes nothing, and Bob
    // stays selected.
    for (const char16_t* path : {u"", u"Carl (Puzzle).sav", u"(Puzzle).sav", u"Ann.d/Carl.sav"}) {
        EXPECT_FALSE(script->SetPlayAsNamesFromSave(path));
        EXPECT_EQ(Label(), u"Welcome Bob");
    }
    // Backslashes separate folders too, and the player's name ends at the first dot after them, so
    // "Ann.1.sav" gives Ann.
    EXPECT_TRUE(script->SetPlayAsNamesFromSave(u"C:\\my.saves\\Ann.1.sav"));
    EXPECT_EQ(game->GetPlayerFileName(), u"Ann.plr");

    script->playersConfig->SetCurrentPlayer(u"../..\\Ann");
    script->SetPlayAsNames();
    EXPECT_EQ(game->GetPlayerFileName(), u"..%2F..%5CAnn.plr") << "a name from an edited file is no path";
}

TEST_F(AppScriptTest, ASavedGameWithoutAModeOrAPlayerStartsNothing) {
    OpenMenu();
    script->states.clear();
    const struct {
        const char16_t* path;
        bool kept;
    } cases[] = {{u"Bob (Race).sav", false}, {u"Carl (Puzzle).sav", true}};
    for (const auto& [path, kept] : cases) {
        SCOPED_TRACE(Debug::WS2S(path));
        Korvane::_saveGameToLaunch = path;
        script->ChangeState(ShellState::MenuIdle);
        RunFor(300);
        EXPECT_EQ(Korvane::_saveGameToLaunch.empty(), !kept);
    }
    // A start would have added further states, so the single entry shows that the script stayed on
    // the menu both times.
    EXPECT_THAT(script->states, ElementsAre(ShellState::MenuIdle));
    // The path is static and would otherwise carry over into the next test run in the same
    // process.
    Korvane::_saveGameToLaunch.clear();
}

}  // namespace
}  // namespace Kv::Test
