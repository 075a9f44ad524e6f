/*
 * Covers what surrounds a game's run: reading the command line, claiming to be the single running
 * copy, showing an error on the way out and naming the system version. Where the command line
 * matters, a test puts one in place and then starts a small game that records the values given
 * with -op. The others call static functions, with environment variables or a message sink set up
 * to make the results visible.
 */
#include "app/Korvane.h"
#include "foundation/Utf.h"
#include "platform/CommandLine.h"
#include "platform/Folders.h"
#include "platform/Login.h"
#include "platform/MessageBox.h"
#include "platform/SystemVersion.h"
#include "support/Scene.h"

namespace fs = std::filesystem;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct SwitchReader : Korvane {
    void ParseOPParams(int index) override { values.emplace_back(index, Kv::ToUtf8(_cmdLineArgList[index])); }

    std::vector<std::pair<int, std::string>> values;
};

class KorvaneLaunchTest : public Kv::Test::SceneFixture {
protected:
    // Starts nothing, because a test must replace the command line before Start has it read.
    void SetUp() override {}
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<SwitchReader>(); }

    void StartWith(std::vector<std::string> commandLine) {
        Kv::Platform::ReplaceCommandLine(std::move(commandLine));
        Start();
    }

    const auto& SwitchValues() { return static_cast<SwitchReader&>(App()).values; }
};

TEST_F(KorvaneLaunchTest, ASavedGameIsTheFirstArgumentThatIsNoSwitchAndMovesToTheProgramsFolder) {
    // The switch is accepted in capitals. "Five" is its value and so is not mistaken for a saved
    // game; "other.dat" comes second and is ignored.
    StartWith({"game", "-OP", "Five", "Sävé.dat", "other.dat"});

    EXPECT_EQ(Korvane::_saveGameToLaunch, u"Sävé.dat");
    EXPECT_EQ(fs::current_path(), fs::path(Kv::Platform::ExecutablePath()).parent_path());
    EXPECT_THAT(SwitchValues(), ElementsAre(std::pair(2, "Five")));
}

TEST_F(KorvaneLaunchTest, KeepsTenArgumentsAndHandsOutASafeIndexPastThem) {
    StartWith({"game", "-op", "-op", "-op", "b", "-op", "c", "-op", "d", "-op", "lost", "lost.dat"});

    EXPECT_EQ(Korvane::_cmdLineNumArgs, 12);
    // A value may look like a switch: the -op at 1 takes index 2, so the next ones are at 3, 5, 7
    // and 9. The last points at index 10, past the ten kept arguments, and reads as empty rather
    // than as "lost".
    EXPECT_THAT(SwitchValues(), ElementsAre(std::pair(2, "-op"), std::pair(4, "b"), std::pair(6, "c"),
                                            std::pair(8, "d"), std::pair(10, "")));
    EXPECT_THAT(Korvane::_saveGameToLaunch, IsEmpty());
    EXPECT_EQ(fs::current_path(), GameDir());
}

TEST_F(KorvaneLaunchTest, ReturnsToTheMediaCenterThatStartedIt) {
    // A shell script stands in for the media center and leaves a file behind when run.
    WriteFile("system/ehome/ehshell.exe", "#!/bin/sh\necho back > returned\n");
    fs::permissions("system/ehome/ehshell.exe", fs::perms::owner_all);
    setenv("SystemRoot", "system", 1);
    StartWith({"game", "-MCL"});
    EXPECT_THAT(Korvane::_saveGameToLaunch, IsEmpty());

    Shutdown();
    Korvane::ExitChecks();
    // The script runs as a separate process, so its file may appear a little later.
    EXPECT_TRUE(WaitUntil([] { return ReadFile("returned") == "back\n"; }));
}

TEST_F(KorvaneLaunchTest, ExitChecksShowsAMessageForEachNegativeCode) {
    std::string shown;
    Kv::Platform::SetMessageSink([&](const auto& title, const auto& text) { shown = title + ": " + text; });

    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {3, ""},
        {-1, "Application: SDL initialization failed."},
        {-2, "Application: Only one copy of the game can run."},
        {-3, "Application: Internal error."},
        {-4, "Application: Initialization failed."},
        {-5, "Application: Internal error."},
        {-7, "Application: "},
        {-10, "Application: Internal error."},
    };
    for (const auto& [code, message] : cases) {
        // Without this, a code that shows no message, such as 0 or 3, would be compared with the
        // text of the one before.
        shown.clear();
        Application::Quit(code);
        Korvane::ExitChecks();
        EXPECT_EQ(shown, message) << code;
    }

    Korvane::ErrorMessage(u"Cannot write Caf\u00e9.sav");
    EXPECT_EQ(shown, "Application: Cannot write Caf\u00e9.sav");
}

TEST_F(KorvaneLaunchTest, OnlyTheSingleInstanceCheckTakesAName) {
    setenv("USERDOMAIN", "HOME/PC", 1);
    EXPECT_TRUE(Korvane::OkToRun(OS_WINDOWS_VISTA, u"", false));
    EXPECT_THAT(Korvane::MutexName, IsEmpty());

    EXPECT_TRUE(Korvane::OkToRun(0, u"", true));
    EXPECT_EQ(Korvane::ApplicationName, u"app_tests");
    EXPECT_EQ(Kv::ToUtf8(Korvane::MutexName), "app_tests-HOME/PC-" + Kv::Platform::UserName());
    // The claim made just above is still held, and it counts even against the same process asking
    // again.
    EXPECT_FALSE(Korvane::OkToRun(0, u"", true));
}

TEST_F(KorvaneLaunchTest, ASecondCopySaysOnStandardErrorThatAnotherOneRuns) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Korvane::OkToRun(0, u"", true));
    EXPECT_FALSE(Korvane::OkToRun(0, u"", true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Korvane: another copy of app_tests is already running\n");
}

TEST_F(KorvaneLaunchTest, ExclusionNamesCarryTheirScope) {
    EXPECT_EQ(Korvane::createExclusionName(u"x", 0), u"x");
    EXPECT_EQ(Korvane::createExclusionName(u"x", 7), u"x");
    // Scope 1 ties the name to the display, with Win9x as the suffix until DISPLAY is set; a scope
    // such as 7 leaves the name bare.
    EXPECT_EQ(Korvane::createExclusionName(u"x", 1), u"x-Win9x");
    setenv("DISPLAY", ":7", 1);
    EXPECT_EQ(Korvane::createExclusionName(u"x", 1), u"x-:7");
    EXPECT_THAT(Kv::ToUtf8(Korvane::createExclusionName(u"x", 2)), testing::MatchesRegex("x-[0-9a-f]{16}"));
}

TEST(OsVersionTest, ClassifiesByFamilyVersionAndServicePack) {
    using enum Kv::Platform::SystemVersion::Family;
    // The blank in the service pack text matters: " C" makes Windows 95 the OSR2 release and "C"
    // does not. NT 6.2 lies past the known versions and gives 0.
    const struct {
        Kv::Platform::SystemVersion version;
        int number;
        const char* name;
    } cases[] = {
        {{Win32s, 1, 30, ""}, 1, "Microsoft Win32s"},
        {{Windows9x, 4, 0, "C"}, 2, "Microsoft Windows 95"},
        {{Windows9x, 4, 0, " C"}, 3, "Microsoft Windows 95 OSR2"},
        {{Windows9x, 4, 10, " B"}, 4, "Microsoft Windows 98"},
        {{Windows9x, 4, 10, " A"}, 5, "Microsoft Windows 98 SE"},
        {{Windows9x, 4, 90, ""}, 6, "Microsoft Windows Millennium Edition"},
        {{WindowsNt, 3, 51, ""}, 7, "Microsoft Windows NT"},
        {{WindowsNt, 5, 0, ""}, 8, "Microsoft Windows 2000"},
        {{WindowsNt, 5, 1, ""}, 9, "Microsoft Windows XP"},
        {{WindowsNt, 5, 2, ""}, 10, "Microsoft Windows Server 2003"},
        {{WindowsNt, 6, 0, ""}, 11, "Microsoft Windows Vista"},
        {{WindowsNt, 6, 1, ""}, 12, "Microsoft Windows 7"},
        {{WindowsNt, 6, 2, ""}, 0, "Version Undefined"},
    };
    for (const auto& c : cases) {
        const OS_VERSION found = Kv::ClassifyOsVersion(c.version);
        EXPECT_EQ(found, c.number);
        EXPECT_EQ(Kv::ToUtf8(Kv::OsVersionName(found)), c.name);
    }
}

}  // namespace
