/*
 * Writes small game.cfg files, builds ConfigFileGame from them and checks the values, the shared
 * settings and the log lines that result. Building the object also sets the global debug flag and
 * the stretch mode of SDL_VideoWrapper, and destroying it reports keys and sections that were
 * never read, so the inner scopes decide when a log is complete. Log lines add up over a test, and
 * several checks depend on a message appearing once in total.
 */
#include "app/ConfigFileGame.h"

#include <string>

#include "foundation/Utf.h"
#include "graphics/SDL_VideoWrapper.h"
#include "support/Fixture.h"

namespace Kv::Test {
namespace {

using ConfigFileGameTest = Fixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(ConfigFileGameTest, EachKeyFollowsItsOwnNumberRule) {
    using Field = int (*)(const ConfigFileGame&);
    // Lambdas without captures turn into plain function pointers, so one table can hold fields of
    // different types, read as int.
    const Field music = [](const ConfigFileGame& game) { return game.musicVol; };
    const Field buffer = [](const ConfigFileGame& game) { return game.audioBufferSize; };
    const Field detail = [](const ConfigFileGame& game) -> int { return game.highDetail; };
    const Field bypass = [](const ConfigFileGame& game) -> int { return game.splashBypass; };
    const Field paintAll = [](const ConfigFileGame& game) { return game.paintAll; };
    // Ignores its argument: the flag is global and is set while the temporary settings are built.
    const Field debugVar = [](const ConfigFileGame&) -> int { return Debug().GetDebugVarFlag(); };
    // Each key rounds and limits in its own way. The music volume is kept within 0 to 127. The
    // buffer size becomes 256 for text, although a missing key gives 1024, and stops at 4096.
    // highdetail takes 0.5 as on, while splashbypass drops the fraction first and gets 0. For
    // scrollbackground and usedebugvar a 2 is not on, yet 1.7 still counts as 1 for the latter.
    const struct {
        std::string line;
        Field field;
        int expected;
    } cases[] = {
        {"", music, 64},
        {"musicvol=200", music, 127},
        {"musicvol=-3", music, 0},
        {"musicvol=64.9", music, 64},
        {"audiobuffersize=1023", buffer, 1020},
        {"audiobuffersize=large", buffer, 256},
        {"audiobuffersize=1e30", buffer, 4096},
        {"highdetail=0.5", detail, 1},
        {"highdetail=no", detail, 0},
        {"splashbypass=0.5", bypass, 0},
        {"splashbypass=2", bypass, 1},
        {"scrollbackground=1", paintAll, 1},
        {"scrollbackground=2", paintAll, 0},
        {"usedebugvar=1.7", debugVar, 1},
        {"usedebugvar=2", debugVar, 0},
    };
    for (const auto& [line, field, expected] : cases) {
        WriteFile("game.cfg", "[game]\n" + line + "\n");
        EXPECT_EQ(field(ConfigFileGame(u"game.cfg")), expected) << line;
    }
}

TEST_F(ConfigFileGameTest, WithoutAFileEveryKeyTakesItsDefault) {
    // Both globals start with the opposite of their defaults, so the checks fail unless loading
    // writes them.
    SDL_VideoWrapper::ForceStretch(0);
    Debug::UseDebugVar(true);
    const ConfigFileGame game(u"game.cfg");

    const int numbers[] = {game.musicVol,
                           game.soundsVol,
                           game.voiceVol,
                           game.cpuThreshold,
                           game.cpuSbThreshold,
                           game.videoMemThreshold,
                           game.appBytesPerPixel,
                           game.appWidth,
                           game.appHeight,
                           game.testSlow,
                           game.audioChannels,
                           game.audioBufferSize,
                           game.scrollBackground,
                           game.paintAll,
                           game.windowsDelay,
                           game.useNewSetFrame,
                           game.useCastAnimateTryCatch,
                           game.stretchWideScreen};
    EXPECT_THAT(numbers, ElementsAre(64, 64, 64, 400, 800, 4096, 32, 800, 600, 0, 0, 1024, 0, 0, 1, 0, 1, 1));
    const bool flags[] = {game.highDetail,  game.fullScreen,         game.betaTracker,         game.fps,
                          game.checkCpu,    game.allowLoadingThread, game.allowDoubleBuffered, game.allowWebUpdater,
                          game.splashBypass};
    EXPECT_THAT(flags, ElementsAre(true, true, false, false, true, true, true, false, false));
    EXPECT_EQ(SDL_VideoWrapper::_forceStretch, 1);
    EXPECT_FALSE(Debug().GetDebugVarFlag());
}

TEST_F(ConfigFileGameTest, WithTheDebugVarFlagAKeyThatNobodyReadIsNamedOnceWhenTheSettingsAreGone) {
    OpenLog(false);
    const struct {
        std::string lines;
        std::string stray;
        int named;  ///< The lines that name it once this file is gone, counting those of the earlier ones.
    } cases[] = {
        {"usedebugvar=1\nfulscreen=0", "fulscreen", 1},
        {"usedebugvar=1\nfulscreen=0", "fulscreen", 1},
        {"usedebugvar=0\nwindowdelay=0", "windowdelay", 0},
        // The first movie reads it.
        {"usedebugvar=1\nuseflashalpha=0", "useflashalpha", 0},
    };
    for (const auto& [lines, stray, named] : cases) {
        WriteFile("game.cfg", "[game]\nlevel=3\n" + lines + "\n");
        const std::string line = "Key \"" + stray + "\" in game.cfg, section [game] was never read";
        const int before = Occurrences(ReadLog(), line);
        {
            const ConfigFileGame settings(u"game.cfg");
            // The game's own key.
            EXPECT_EQ(settings.Value(u"game", u"level", 0).ToInt(), 3);
            EXPECT_EQ(Occurrences(ReadLog(), line), before) << "the game may still read it";
        }
        // Destroying the settings wrote the report. The second case has the same stray key as the
        // first, and the count stays at 1.
        EXPECT_EQ(Occurrences(ReadLog(), line), named) << lines;
    }
    EXPECT_EQ(Occurrences(ReadLog(), "was never read"), 1);
}

TEST_F(ConfigFileGameTest, ASectionOfTheGamesOwnThatItLooksInIsReadThoughItLacksTheKey) {
    OpenLog(false);
    WriteFile("game.cfg", "[game]\nusedebugvar=1\n[mygame]\nlevle=3\n[theirgame]\nlevel=3\n[written]\nlevel=3\n");
    {
        ConfigFileGame settings(u"game.cfg");
        // Looking for a key marks the section as read even if the key is not there: the file says
        // levle, so the default 1 comes back.
        EXPECT_EQ(settings.Value(u"mygame", u"level", 1.0).ToInt(), 1);
        // Writing into a section also keeps it out of the report, which leaves theirgame alone to
        // be named.
        settings.WriteInMemory(u"written", u"score", u"9");
    }
    const std::string log = ReadLog();
    EXPECT_THAT(log, Not(HasSubstr("Section [mygame]")));
    EXPECT_THAT(log, Not(HasSubstr("Section [written]")));
    EXPECT_EQ(Occurrences(log, "Section [theirgame] in game.cfg was never read"), 1) << log;
}

TEST_F(ConfigFileGameTest, TheSettingsMakeNoObjectBeyondTheirOwnWhateverTheFlagSays) {
    const auto numberOf = [](const Debug& object) {
        const std::string name = Kv::ToUtf8(object.GetFullName());
        return std::stoi(name.substr(name.rfind(':') + 1));
    };
    for (const char* flag : {"0", "1"}) {
        WriteFile("game.cfg", std::string("[game]\nusedebugvar=") + flag + "\n");
        const Debug before;
        const ConfigFileGame settings(u"game.cfg");
        const Debug after;
        // The name ends in a running number. The settings take one and the object after them the
        // next, hence + 2; a helper object made inside would give 3.
        EXPECT_EQ(numberOf(after), numberOf(before) + 2) << flag;
    }
}

TEST_F(ConfigFileGameTest, SettersReachAPlainAnsiFileOnlyWhenFlushed) {
    WriteFile("game.cfg", std::string(ByteOrderMark(Encoding::Ucs2)) + EncodeText(u"[game]\nfps=1\n", Encoding::Ucs2));
    ConfigFileGame game(u"game.cfg");
    game.SetHighDetail(false, false);
    // The setter also turns checkCpu off in what is written, as the reload below shows, but this
    // field keeps the loaded value.
    EXPECT_TRUE(game.checkCpu);
    EXPECT_EQ(ReadFile(DataDir() / "game.cfg"), "");

    // The flush carries the earlier unflushed change too, and 300 is stored as 127.
    game.SetMusicVolume(300, true);
    EXPECT_THAT(ReadFile(DataDir() / "game.cfg"), ::testing::HasSubstr("musicvol=127"));
    const ConfigFileGame next(u"game.cfg");
    EXPECT_TRUE(next.fps);
    EXPECT_FALSE(next.highDetail || next.checkCpu);
}

TEST_F(ConfigFileGameTest, BadLinesReadBeforeTheFlagWasKnownAreNamedOnceTheSettingsTurnItOn) {
    OpenLog(false);
    WriteFile("cfg/vendordetails.cfg", "[vendor]\nname Shop\n");
    const ConfigFile vendor(u"cfg/vendordetails.cfg");
    WriteFile("game.cfg", "[game]\nusedebugvar=0\nfulscreen 0\n");
    { const ConfigFileGame settings(u"game.cfg"); }
    // With the flag off, the bad lines of both files are kept but not logged.
    EXPECT_THAT(ReadLog(), testing::Not(testing::HasSubstr("Bad line")));

    WriteFile("game.cfg", "[game]\nfulscreen 0\nusedebugvar=1\n");
    { const ConfigFileGame settings(u"game.cfg"); }
    const std::string log = ReadLog();
    // Turning the flag on names the lines kept from earlier files as well. The two game.cfg
    // entries differ in their line number, 3 and then 2, which keeps them apart in the log.
    EXPECT_EQ(Occurrences(log, "Bad line: name Shop in cfg/vendordetails.cfg, line 2\r\n"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Bad line: fulscreen 0 in game.cfg, line 3\r\n"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Bad line: fulscreen 0 in game.cfg, line 2\r\n"), 1) << log;
}

TEST_F(ConfigFileGameTest, ACopyOfTheSettingsThatTurnsTheDebugVarFlagOnIsReportedAtOnce) {
    OpenLog(false);
    WriteFile("game.cfg", "[game]\nusedebugvar=0\n");
    WriteFile(DataDir() / "game.cfg", "[game]\nusedebugvar=1\n");
    const ConfigFileGame settings(u"game.cfg");
    // Read while the settings still exist, because this report does not wait for their
    // destruction.
    EXPECT_THAT(ReadLog(), testing::HasSubstr(HidingLine("game.cfg", "game.cfg")));
}

}  // namespace
}  // namespace Kv::Test
