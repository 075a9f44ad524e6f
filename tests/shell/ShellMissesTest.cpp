/*
 * Checks what the shell writes to the log about media files it cannot load and about keys that
 * nothing reads. A test opens the log, writes or extends the configuration files, opens the menu,
 * and then searches the whole log text for exact lines and counts them. The order matters: the
 * files have to be complete before OpenMenu, and unread keys are named only once the object
 * holding their file is gone. Two of the tests therefore read the log with the menu open, and the
 * last reads it both before and after the teardown.
 */
#include <functional>
#include <initializer_list>

#include "ShellFixture.h"
#include "app/ConfigFileGame.h"
#include "audio/Music.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileSplash.h"
#include "shell/ConfigFileVendor.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Adds only static text helpers to ShellFixture, so the tests share no state through it.
class ShellMissesTest : public ShellFixture {
protected:
    static size_t Count(const std::string& text, const std::string& part) {
        size_t count = 0;
        // The search resumes one character after each hit, so overlapping hits count too: "aa"
        // occurs twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    /// A section that gives each of `keys` the value 7.
    static std::string SectionOfSevens(const std::string& section, std::initializer_list<std::string> keys) {
        // For section "vendor" with keys "region" and "canconnect" the text is "[vendor]",
        // "region=7" and "canconnect=7", each on its own line.
        std::string text = "[" + section + "]\n";
        for (const std::string& key : keys) text.append(key).append("=7\n");
        return text;
    }

    // The same wording serves for the lines that must appear and for those that must not, so a
    // change of the log text has to be made here alone.
    static std::string NeverRead(const std::string& file, const std::string& section, const std::string& key) {
        return "Key \"" + key + "\" in " + file + ", section [" + section + "] was never read";
    }
};

TEST_F(ShellMissesTest, TheMusicAndTheSoundThatTheShellLoadsAreLoggedWithTheKeysThatNamedThem) {
    OpenLog(false);
    Append("cfg/splash.cfg", "music=sounds/intro.ogg\n");
    // The theme names the key of the menu's music, and supplies the slider's sound itself.
    WriteFile("cfg/skin.cfg", "[theme]\nmusic=tune\n[background]\nvolumesound=sounds/slider.wav\n");
    // The music stands under "tune", not "music", because the theme renames the key. The expected
    // line must name the key actually looked up.
    Append("cfg/menu.cfg", "[background]\ntune=sounds/menu.ogg\n");
    OpenMenu();

    // Each line names the file the value came from, so the slider's sound is put down to skin.cfg,
    // although it is the menu that uses it.
    const std::string lines[] = {
        "music not loaded: sounds/intro.ogg" + Tried("sounds/intro.ogg") +
            "; named in cfg/splash.cfg, section [background], key \"music\")",
        "music not loaded: sounds/menu.ogg" + Tried("sounds/menu.ogg") +
            "; named in cfg/menu.cfg, section [background], key \"tune\")",
        "sound not loaded: sounds/slider.wav" + Tried("sounds/slider.wav") +
            "; named in cfg/skin.cfg, section [background], key \"volumesound\")",
    };
    const std::string log = ReadLog();
    for (const std::string& line : lines) EXPECT_EQ(Count(log, line), 1u) << line << "\n" << log;
    // The total of three proves that no other file was missed and that no miss was logged in a
    // second wording.
    EXPECT_EQ(Count(log, "not loaded"), std::size(lines));
    // The menu is drawn in spite of the three misses, and with both music files absent nothing
    // plays.
    EXPECT_EQ(Pixel(700, 300), kBlue);
    EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(ShellMissesTest, ARunWhoseFilesAllLoadLogsNoMiss) {
    OpenLog();
    WriteOgg("sounds/intro.ogg");
    WriteOgg("sounds/menu.ogg");
    WriteWav("sounds/slider.wav");
    // The splash file is written afresh instead of extended, so that it holds nothing but names
    // this test supplies. The short fade and page times keep the run brief.
    std::string splash = "[background]\nimg=page.png\nfadetime=50\nmusic=sounds/intro.ogg\n";
    for (const char* cursor : {"arrowcursor", "handcursor", "waitcursor"}) {
        splash += std::string("[") + cursor + "]\nimg=tile.png\nframes=1\n";
    }
    WriteFile("cfg/splash.cfg", splash + "[splashpages]\nsplash2img=page.png\nsplash2displaytime=1\n");
    Append("cfg/menu.cfg", "[background]\nmusic=sounds/menu.ogg\nvolumesound=sounds/slider.wav\n");
    OpenMenu();

    // Shows first that the run reached the menu and started its music. Without that, a log free of
    // misses would prove nothing.
    EXPECT_EQ(Pixel(700, 300), kBlue);
    EXPECT_TRUE(Music::IsPlaying());
    const std::string log = ReadLog();
    for (const char* miss : {"not loaded", "Surface is null", "named in", "Unknown sound", "Unknown image",
                             "Unknown font", "Unknown control", "Unknown key"}) {
        EXPECT_THAT(log, Not(HasSubstr(miss))) << log;
    }
}

TEST_F(ShellMissesTest, AKeyThatNeitherTheShellNorTheGameReadsIsNamedOnceItsFileIsGone) {
    // The settings turn the flag on, after the log is open.
    OpenLog(false);
    settings["usedebugvar"] = 1;
    WriteFile("cfg/vendor.cfg", "[vendor]\nname=Shop\n");
    // Each file holds a key of the game's own, which the game reads through the file, and a misspelt key. The rest of
    // the fixture's files is right, and gives no line.
    const struct {
        std::string file;
        std::string section;
        // Read by the test itself after the menu has run, standing in for the game. This must keep
        // it out of the log.
        std::string own;
        std::string misspelt;
        // A function rather than a reference, because game and script can give their files only
        // after OpenMenu has run, later than this table is built.
        std::function<ConfigFile&()> config;
    } files[] = {
        {"game.cfg", "game", "level", "fulscreen", [&]() -> ConfigFile& { return *game->GetGameSettings(); }},
        {"cfg/vendor.cfg", "vendor", "region", "canconnect", [&]() -> ConfigFile& { return *game->GetVendorConfig(); }},
        {"cfg/splash.cfg", "background", "displaytime", "musc", [&]() -> ConfigFile& { return *script->splashConfig; }},
        {"cfg/menu.cfg", "welcome", "badge", "shadowcolour", [&]() -> ConfigFile& { return *script->menuConfig; }},
    };
    for (const auto& [file, section, own, misspelt, config] : files) {
        // The keys of game.cfg go in through the settings map, while the other files are extended
        // as text.
        if (file == "game.cfg") {
            settings.insert({{own, 7}, {misspelt, 7}});
        } else {
            Append(file, SectionOfSevens(section, {own, misspelt}));
        }
    }
    OpenMenu();
    PlayAndReturn();
    for (const auto& [file, section, own, misspelt, config] : files) {
        // The fallback is 0, so a 7 proves that the key was found. The read also marks the key as
        // used, which the last loop relies on.
        EXPECT_EQ(config().Value(Debug::S2WS(section), Debug::S2WS(own), 0).ToInt(), 7) << file;
    }
    EXPECT_EQ(Count(ReadLog(), "was never read"), 0u) << "the game may still read them";

    // The splash and menu files are reached through script, the settings and vendor files through
    // game. Both have to go before the log is read again, or some of the four lines would be
    // absent.
    script.reset();
    Shutdown();
    game = nullptr;
    const std::string log = ReadLog();
    for (const auto& [file, section, own, misspelt, config] : files) {
        EXPECT_EQ(Count(log, NeverRead(file, section, misspelt)), 1u) << misspelt << "\n" << log;
        EXPECT_THAT(log, Not(HasSubstr(NeverRead(file, section, own))));
    }
    // One line for each of the four files, so no correct key of the fixture's files is reported.
    EXPECT_EQ(Count(log, "was never read"), std::size(files)) << log;
}

}  // namespace
}  // namespace Kv::Test
