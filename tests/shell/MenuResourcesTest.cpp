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

namespace Kv::Test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

class MenuResourcesTest : public ShellFixture {
protected:
    static void WriteLoadingText() {
        WriteFile("cfg/loading.cfg",
                  std::string("[Init]\nPriority=-3\nMove=5,5\nText=Loading\nFont=") + kFontPath + "\nFontSize=16\n");
    }

    /// The members of the cast on the screen that the shell did not make for its menu or game.
    static std::vector<CastMember*> LoadingTexts(Cast& cast) {
        std::vector<CastMember*> found = cast.GetCastMembers();
        std::erase_if(found, [](CastMember* member) { return !dynamic_cast<CastMemberTextImage*>(member); });
        return found;
    }
};

TEST_F(MenuResourcesTest, EveryLayoutOpensFromItsOwnFileWithTheThemeBehindIt) {
    Append("cfg/skin.cfg", "[shared]\nkey=theme\n");
    const std::vector<std::string> files = {"menu",    "dentername",  "ddelname",    "drules", "doptions",
                                            "dplayas", "dhighdetail", "dtellfriend", "dlogin"};
    for (const std::string& file : files) Append("cfg/" + file + ".cfg", "\n[own]\nname=" + file + "\n");
    Launch();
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
    settings["allowloadingthread"] = 1;
    Launch();
    game->holdMenu = true;
    ASSERT_TRUE(Reaches(ShellState::Menu));
    RunFor(200);
    EXPECT_THAT(LoadingTexts(Stage()), SizeIs(0));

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
    ConfigFile theme(u"empty.cfg");
    const ConfigFileMenu first(u"menu1.cfg", &theme, false);
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u".");

    EXPECT_EQ(first.background->GetW(), 800);
    EXPECT_EQ(first.music, u"tune.ogg");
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

    const ConfigFileMenu second(u"menu2.cfg", &theme, false);
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u",") << "the file read last decides";
    EXPECT_EQ(second.background->GetW(), 20);
    EXPECT_EQ(first.background->GetW(), 800);
}

TEST(ProcessorSpeedTest, MeasuresTheSameClockAtAnyPriorityAndLength) {
    const int mhz = SteadyCpuSpeedMHz(2, 10);
    EXPECT_GT(mhz, 100);
    for (const auto& [repetitions, ms, thread, process] :
         {std::tuple{1u, 50u, 15, 0x100u}, {3u, 10u, 2147483647, 0u}, {1u, 30u, -15, 0x40u}}) {
        EXPECT_NEAR(SteadyCpuSpeedMHz(repetitions, ms, thread, process), mhz, mhz / 10) << repetitions << "x" << ms;
    }
    for (const auto& [repetitions, ms] : {std::pair{0u, 50u}, {1u, 0u}, {0u, 0u}}) {
        EXPECT_EQ(GetCPUSpeedMHz(repetitions, ms, 15, 0x100), 0);
    }
}

}  // namespace
}  // namespace Kv::Test
