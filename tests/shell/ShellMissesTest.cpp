#include "ShellFixture.h"
#include "audio/Music.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ShellMissesTest : public ShellFixture {
protected:
    static size_t Count(const std::string& text, const std::string& part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
};

TEST_F(ShellMissesTest, TheMusicAndTheSoundThatTheShellLoadsAreLoggedWithTheKeysThatNamedThem) {
    OpenLog(false);
    Append("cfg/splash.cfg", "music=sounds/intro.ogg\n");
    // The theme names the key of the menu's music, and supplies the slider's sound itself.
    WriteFile("cfg/skin.cfg", "[theme]\nmusic=tune\n[background]\nvolumesound=sounds/slider.wav\n");
    Append("cfg/menu.cfg", "[background]\ntune=sounds/menu.ogg\n");
    OpenMenu();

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
    EXPECT_EQ(Count(log, "not loaded"), std::size(lines));
    EXPECT_EQ(Pixel(700, 300), kBlue);
    EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(ShellMissesTest, ARunWhoseFilesAllLoadLogsNoMiss) {
    OpenLog();
    WriteOgg("sounds/intro.ogg");
    WriteOgg("sounds/menu.ogg");
    WriteWav("sounds/slider.wav");
    std::string splash = "[background]\nimg=page.png\nfadetime=50\nmusic=sounds/intro.ogg\n";
    for (const char* cursor : {"arrowcursor", "handcursor", "waitcursor"}) {
        splash += std::string("[") + cursor + "]\nimg=tile.png\nframes=1\n";
    }
    WriteFile("cfg/splash.cfg", splash + "[splashpages]\nsplash2img=page.png\nsplash2displaytime=1\n");
    Append("cfg/menu.cfg", "[background]\nmusic=sounds/menu.ogg\nvolumesound=sounds/slider.wav\n");
    OpenMenu();

    EXPECT_EQ(Pixel(700, 300), kBlue);
    EXPECT_TRUE(Music::IsPlaying());
    const std::string log = ReadLog();
    for (const char* miss : {"not loaded", "Surface is null", "named in", "Unknown sound", "Unknown image",
                             "Unknown font", "Unknown control", "Unknown key"}) {
        EXPECT_THAT(log, Not(HasSubstr(miss))) << log;
    }
}

}  // namespace
}  // namespace Kv::Test
