/*
 * Tests how the menu's configuration files are loaded, how the loading text shows and ends, and
 * how the processor speed is worked out from counters. The menu tests write small cfg files into
 * the game folder, start the application through the fixture and then read the parsed objects, the
 * cast on the screen or the log. A file or setting has to be in place before the step that reads
 * it, which fixes the order inside each test. The speed tests need no shell: two run on counters
 * that advance by a set amount per read, the third on the machine's own.
 */
#include "ShellFixture.h"
#include "cast/CastMemberTextImage.h"
#include "shell/ConfigFileMenu.h"
#include "shell/CpuSpeed.h"
#include "stock/ConfigFileDeleteNameDialog.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/ConfigFileLoginDialog.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"
#include "support/Counters.h"

namespace Kv::Test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

class MenuResourcesTest : public ShellFixture {
protected:
    // Puts the text's start at 5,5, so that a test can recognise a restarted animation by an x of
    // 5.
    static void WriteLoadingText() {
        WriteFile("cfg/loading.cfg",
                  std::string("[Init]\nPriority=-3\nMove=5,5\nText=Loading\nFont=") + kFontPath + "\nFontSize=16\n");
    }

    /// The members of the cast on the screen that the shell did not make for its menu or game.
    static std::vector<CastMember*> LoadingTexts(Cast& cast) {
        std::vector<CastMember*> found = cast.GetCastMembers();
        // Works on a copy of the cast's list, so erasing here takes nothing off the screen.
        std::erase_if(found, [](CastMember* member) { return !dynamic_cast<CastMemberTextImage*>(member); });
        return found;
    }
};

TEST_F(MenuResourcesTest, EveryLayoutOpensFromItsOwnFileWithTheThemeBehindIt) {
    Append("cfg/skin.cfg", "[shared]\nkey=theme\n");
    // The loop below pairs these names with `configs` by index, so a new layout must go into both
    // lists at the same place.
    const std::vector<std::string> files = {"menu",    "dentername",  "ddelname",    "drules", "doptions",
                                            "dplayas", "dhighdetail", "dtellfriend", "dlogin"};
    // The leading newline closes a last line that has no line end, so that [own] starts a line of
    // its own. The marker holds the file's name, which exposes a layout opened from the wrong
    // file.
    for (const std::string& file : files) Append("cfg/" + file + ".cfg", "\n[own]\nname=" + file + "\n");
    Launch();
    // Launch has already copied the fixture's own `multiplayer` into the game, so the flag is set
    // on the game itself, ahead of the load.
    game->multiplayer = true;

    EXPECT_EQ(script->LoadMenuResources(true), 1);
    EXPECT_TRUE(script->menuResourcesLoaded);
    const std::vector<ConfigFile*> configs = {
        script->menuConfig.get(),       script->enterNameConfig.get(),   script->deleteNameConfig.get(),
        script->rulesConfig.get(),      script->optionsConfig.get(),     script->playAsConfig.get(),
        script->highDetailConfig.get(), script->tellAFriendConfig.get(), script->loginConfig.get()};
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_NE(configs[i], nullptr) << files[i];
        EXPECT_EQ(configs[i]->Value(u"own", u"name", u"").Text(), Debug::S2WS(files[i]));
        // The key was added to skin.cfg and to none of the layouts, so finding it here proves that
        // the lookup falls back to the theme.
        EXPECT_EQ(configs[i]->Value(u"shared", u"key", u"").Text(), u"theme") << files[i];
    }
    EXPECT_EQ(script->welcomePhrase, u"Welcome");
}

TEST_F(MenuResourcesTest, TheLoadingTextStartsOncePerShowingAndEndsOnItsOwnCast) {
    WriteLoadingText();
    OpenMenu();
    const int members = Stage().Size();
    script->ShowLoadingText();
    Frame();
    ASSERT_EQ(Stage().Size(), members + 1);
    CastMember* text = LoadingTexts(Stage()).at(0);
    EXPECT_EQ(text->GetX(), 5);

    // Moves the text off its start by hand. A restart would bring x back to 5, so an x that is
    // still 300 shows that the second call restarted nothing.
    text->Move(300, 5, false);
    script->ShowLoadingText();
    Frame();
    EXPECT_EQ(text->GetX(), 300) << "a second call in a row leaves the running animation alone";
    script->EndLoadingText();
    EXPECT_GE(text->GetState(), 100);
    script->ShowLoadingText();
    Frame();
    EXPECT_EQ(text->GetX(), 5) << "after the end the same member starts again";
    EXPECT_THAT(LoadingTexts(Stage()), SizeIs(1));
    script->EndLoadingText();

    // Leaves the menu's cast for the game's. The text was ended just before, so the next call
    // counts as a new showing and has to use the cast that is then on the screen.
    script->ButtonClicked(ShellButtonId::FirstStart, SDL_BUTTON_LEFT);
    ASSERT_TRUE(Reaches(ShellState::FirstGameState));
    ASSERT_EQ(&Stage(), script->GetGameCast());
    script->ShowLoadingText();
    Frame();
    const std::vector<CastMember*> onGame = LoadingTexts(Stage());
    ASSERT_THAT(onGame, SizeIs(1));
    EXPECT_NE(onGame[0], text);
    script->EndLoadingText();
    EXPECT_GE(onGame[0]->GetState(), 100);
    EXPECT_FALSE(script->GetGameCast()->Contains(text));
}

TEST_F(MenuResourcesTest, WithoutALoadingFileTheMenuWaitsSilentlyForTheRestOfTheRun) {
    OpenLog();
    // With the menu held, a load on the main thread would block the very frames that the test
    // runs. The setting must come before Launch, which writes it to game.cfg.
    settings["allowloadingthread"] = 1;
    Launch();
    game->holdMenu = true;
    ASSERT_TRUE(Reaches(ShellState::Menu));
    RunFor(200);
    EXPECT_THAT(LoadingTexts(Stage()), SizeIs(0));

    // The file turns up after the first miss. Ending and showing again would normally start the
    // text anew, yet none appears: the miss holds for the rest of the run.
    WriteLoadingText();
    script->EndLoadingText();
    script->ShowLoadingText();
    Frame();
    EXPECT_THAT(LoadingTexts(Stage()), SizeIs(0));
    game->holdMenu = false;
    OpenMenu();
    EXPECT_THAT(ReadLog(), Not(HasSubstr("loading.cfg")));
}

TEST_F(MenuResourcesTest, TheMenuFileReadsItsButtonsAndTheThemesKeys) {
    Launch();
    ConfigFile::SetFastFailure(true);
    OpenLog();
    WriteFile("empty.cfg", "");
    WriteFile("menu1.cfg",
              "[background]\nimg=menu.png\nmusic=tune.ogg\n[update]\nimg=button.png\n[quitbutton]\nimg=button.png\n"
              "[unicode]\nnumseparator=.\n");
    WriteFile("menu2.cfg", "[background]\nimg=tile.png\n");
    // An empty theme leaves the menu file and the built-in defaults as the sources of values.
    // Declared before the menus that get its address, it is destroyed after them.
    ConfigFile theme(u"empty.cfg");
    const ConfigFileMenu first(u"menu1.cfg", &theme, false);
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u".");

    EXPECT_EQ(first.background->GetW(), 800);
    EXPECT_EQ(first.music, u"tune.ogg");
    // Neither button sets pri or alpha, but their defaults differ: [update] gets 1 and 255 without
    // a log line, while [quitbutton] gets 0 and 0 and logs both.
    EXPECT_EQ(first.updateButtonData->priority, 1);
    EXPECT_EQ(first.updateButtonData->alpha, 255);
    EXPECT_EQ(first.quitButtonData->priority, 0);
    EXPECT_EQ(first.quitButtonData->alpha, 0);
    EXPECT_EQ(first.newerVersionText, u"A newer version of the game is available.");
    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("menu1.cfg::[quitbutton]pri - Default Used"));
    EXPECT_THAT(log, HasSubstr("menu1.cfg::[quitbutton]alpha - Default Used"));
    EXPECT_THAT(log, Not(HasSubstr("[update]pri")));
    EXPECT_THAT(log, Not(HasSubstr("[update]alpha")));

    // This file has no [unicode] section, so the separator shared by all menus goes from the first
    // file's "." back to the default ",".
    const ConfigFileMenu second(u"menu2.cfg", &theme, false);
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u",") << "the file read last decides";
    EXPECT_EQ(second.background->GetW(), 20);
    EXPECT_EQ(first.background->GetW(), 800);
}

using ProcessorSpeedTest = Fixture;

TEST_F(ProcessorSpeedTest, CountsTheCyclesOfTheWaitLessThoseOfItsSetUpAtAnyPriority) {
    // A wait spans its length and the read that starts it, and the same pass without the wait spans two reads: so each
    // measurement finds 250 us less than it waited, of the 3000 MHz that the counters are set to.
    const struct {
        unsigned repetitions;
        unsigned ms;
        int threadPriority;
        unsigned priorityClass;
        // For 1 x 50 ms, 50,000 us less 250 leaves 49,750, and 49,750 / 50,000 of 3000 is 2985. A
        // short wait loses a larger share: 1 ms keeps 750 of 1,000 us and gives 2250.
        int mhz;
    } cases[] = {
        {1, 50, 15, 0x100, 2985},      // as the shell measures
        {3, 10, 2147483647, 0, 2925},  // at the priorities as they are
        {1, 30, -15, 0x40, 2975},      // at low ones
        {2, 1, 0, 0, 2250},            // the shortest wait
        {0, 50, 15, 0x100, 0},         // no measurement
        {1, 0, 15, 0x100, 0},          // no time to wait
        {0, 0, 2147483647, 0, 0},      // neither
    };
    for (const auto& [repetitions, ms, threadPriority, priorityClass, mhz] : cases) {
        EXPECT_EQ(GetCPUSpeedMHz(repetitions, ms, threadPriority, priorityClass), mhz) << repetitions << " x " << ms;
    }
}

TEST_F(ProcessorSpeedTest, WaitsAndDividesInWholeTicksOfTheCountersItIsGiven) {
    const struct {
        const char* what;
        uint64_t frequency;
        uint64_t ticksPerRead;
        uint64_t cyclesPerTick;
        unsigned ms;
        // In the first row 10 ms are 10,000 ticks, and reads 300 apart pass that at 10,200. With
        // the starting read the pass spans 10,500, the pass without a wait 600, and the 9,900
        // ticks between them at 3000 cycles over 10 ms make 2970.
        int mhz;
    } cases[] = {
        {"the wait ends on the first read past its 10 ms", 1'000'000, 300, 3000, 10, 2970},
        {"without a performance counter neither pass waits", 0, 250, 3000, 10, 0},
        {"a counter of nanoseconds", 1'000'000'000, 1000, 2, 1, 1998},
        {"the result is cut to a whole number", 1'000'000, 250, 7, 1, 5},
        {"the ticks of a millisecond are cut before they are multiplied", 1999, 1, 100'000, 10, 90},
        {"a pass without a wait that meets the target reads once more", 1'000'000, 10'000, 3000, 10, -3000},
    };
    SteppedCounters& counters = SteppedCounters::Installed();
    // At 1999 ticks a second a millisecond is cut to 1 tick, so 10 ms are 10 ticks; 9 remain, and
    // 900,000 cycles in 10 ms are 90 MHz. In the last row the wait spans 20,000 ticks and the pass
    // without it 30,000, so the result is negative.
    for (const auto& [what, frequency, ticksPerRead, cyclesPerTick, ms, mhz] : cases) {
        // All three values are set for each case, so nothing carries over from the row before.
        counters.frequency = frequency;
        counters.ticksPerRead = ticksPerRead;
        counters.cyclesPerTick = cyclesPerTick;
        EXPECT_EQ(GetCPUSpeedMHz(1, ms, 15, 0x100), mhz) << what;
    }
}

TEST_F(ProcessorSpeedTest, TheMachinesOwnCountersGiveAClockAboveZero) {
    Platform::ReplaceCounterSource(nullptr);
    // A probe reads low when the machine takes the processor away during its pass without a wait.
    int best = 0;
    // Starting from 0, the maximum also discards a probe that comes out negative.
    for (int probe = 0; probe < 3; ++probe) best = std::max(best, GetCPUSpeedMHz(1, 10, 15, 0x100));
    EXPECT_GT(best, 0);
}

}  // namespace
}  // namespace Kv::Test
