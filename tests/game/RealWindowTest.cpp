/*
 * Starts a probe game as a child process, steers it with xdotool and signals, and judges it from
 * outside: by the lines it prints, the pixels on the display, its exit code and its log. Config
 * files and environment variables are set before the process starts, so that it finds them.
 * Printed lines are consumed in order through a read position, so a test waits for them in the
 * sequence in which it causes them.
 */
#include <csignal>

#include "game/GameFixture.h"
#include "support/Fonts.h"
#include "support/Paths.h"

namespace Kv::Test {
namespace {

class RealWindowTest : public GameFixture {
protected:
    static std::string Probe() { return BinaryDir() / "tests/game/probe_game"; }

    static void WriteGameFiles(const std::string& settings) {
        WriteFile("game.cfg", "[game]\nappwidth=640\nappheight=480\nwindowsdelay=5\n" + settings);
        WriteFile("cfg/vendordetails.cfg", "[vendor]\nname=Maker\n");
        WriteFile("cfg/fonts.cfg",
                  std::string("[font]\nname=") + kFontPath + "\nsize=16\nsmallsize=12\ndialogsize=16\n");
    }

    void Launch() {
        game = std::make_unique<Process>(Command{Probe()});
        // A new process starts with empty output. From the old position `find` would begin past
        // the end of the text and miss the first lines.
        _read = 0;
    }

    // The ASSERT macros return from this function alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void LaunchInWindow(const std::string& settings = "") {
        OpenDisplay();
        WriteGameFiles("fullscreen=0\n" + settings);
        Launch();
        ASSERT_TRUE(AwaitWindow("Probe"));
        ASSERT_TRUE(ShowsItsPicture());
    }

    /// Waits for `line` to follow the last one that was waited for.
    testing::AssertionResult Reports(const std::string& line) {
        size_t found = std::string::npos;
        if (!WaitUntil([&] { return (found = game->Output().find(line + "\n", _read)) != std::string::npos; })) {
            return testing::AssertionFailure() << "the game said:\n" << game->Output();
        }
        // Skips whatever came before the match. After a wait for "a" in "a\nb\n" the position is
        // 1, so the same "a" cannot satisfy a second wait.
        _read = found + line.size();
        return testing::AssertionSuccess();
    }

    // Red at (49, 49) beside blue at (50, 50) pins a corner to the pixel, so a shifted or scaled
    // picture fails. (639, 479) is the last pixel of 640 x 480.
    bool ShowsItsPicture() {
        return WaitUntil([&] {
            return testing::Value(ShownAt(49, 49), IsNearColor(kRed)) &&
                   testing::Value(ShownAt(50, 50), IsNearColor(kBlue)) &&
                   testing::Value(ShownAt(639, 479), IsNearColor(kBlue));
        });
    }

    std::string Log() const { return GameLog("Maker", "probe_game"); }

private:
    size_t _read = 0;
};

TEST_F(RealWindowTest, TakesKeysClicksAndMotionAndExitsCleanlyWithItsCode) {
    ASSERT_NO_FATAL_FAILURE(LaunchInWindow());
    constexpr int kCentredX = (1024 - 640) / 2;
    constexpr int kCentredY = (768 - 480) / 2;
    EXPECT_NEAR(window.x, kCentredX, 30);
    EXPECT_NEAR(window.y, kCentredY, 30);

    PointAt(100, 120);
    ASSERT_TRUE(Reports("move 100,120"));
    Xdotool({"mousedown", "1"});
    ASSERT_TRUE(Reports("down 100,120 1"));
    PointAt(130, 140);
    ASSERT_TRUE(Reports("drag 130,140"));
    Xdotool({"mouseup", "1", "click", "3"});
    ASSERT_TRUE(Reports("up 130,140 1"));
    ASSERT_TRUE(Reports("down 130,140 3"));
    Keys({"key", "shift+a", "t"});
    ASSERT_TRUE(Reports("key A"));
    EXPECT_TRUE(AwaitWindow("Renamed"));

    Keys({"key", "q"});
    // The q key ends the probe with 7, which tells this way out from closing the window or
    // SIGTERM, where the code is 0.
    EXPECT_EQ(game->Wait(), 7);
    EXPECT_THAT(Log(), ReportsNothingLeft());
}

TEST_F(RealWindowTest, PausesWhileAnotherWindowHasTheFocusAndWhileMinimized) {
    ASSERT_NO_FATAL_FAILURE(LaunchInWindow());
    ASSERT_TRUE(Reports("clock running"));
    // `stoul` drops the newline after the number. The id is taken now because a minimized window
    // is no longer the active one.
    const std::string id = std::to_string(std::stoul(RunCommand({"xdotool", "getactivewindow"})));

    {
        setenv("USERDOMAIN", "elsewhere", 1);  // Lets a second copy run.
        // The copy holds the focus while this block lasts. Once it is gone, the first game's clock
        // must run again.
        const Process other({Probe()});
        ASSERT_TRUE(Reports("clock stopped"));
    }
    ASSERT_TRUE(Reports("clock running"));

    Xdotool({"windowminimize", "--sync", id});
    ASSERT_TRUE(Reports("clock stopped"));
    Xdotool({"windowactivate", id});
    ASSERT_TRUE(Reports("clock running"));
    EXPECT_TRUE(ShowsItsPicture());
}

TEST_F(RealWindowTest, ClosingTheWindowEndsTheGameNormally) {
    ASSERT_NO_FATAL_FAILURE(LaunchInWindow());
    Xdotool({"key", "alt+F4"});  // The window manager's key for closing.
    EXPECT_EQ(game->Wait(), 0);
    EXPECT_THAT(Log(), ReportsNothingLeft());
}

class RealWindowDepthTest : public RealWindowTest, public testing::WithParamInterface<int> {};

TEST_P(RealWindowDepthTest, SwitchesToFullScreenAndBack) {
    const std::string bits = std::to_string(GetParam());
    ASSERT_NO_FATAL_FAILURE(LaunchInWindow("stretchwidescreen=0\nappbytesperpixel=" + bits + "\n"));

    for (int round = 0; round < 2; ++round) {
        Keys({"key", "f"});
        ASSERT_TRUE(Reports("full screen " + bits + " bits"));
        // The picture's top is at (768 - 480) / 2 = 144, so row 140 lies in the bar above it.
        // Black there shows that the switch has reached the screen.
        ASSERT_TRUE(WaitUntil([&] { return RgbAt(display->Capture().get(), 512, 140) == kBlack; }));
        window = MakeSdlRect((1024 - 640) / 2, (768 - 480) / 2, 640, 480);
        EXPECT_TRUE(ShowsItsPicture()) << "letterboxed in the middle";

        Keys({"key", "f"});
        ASSERT_TRUE(Reports("window " + bits + " bits"));
        ASSERT_TRUE(AwaitWindow("Probe"));
        EXPECT_TRUE(ShowsItsPicture());
    }

    Keys({"key", "q"});
    EXPECT_EQ(game->Wait(), 7);
    EXPECT_THAT(Log(), ReportsNothingLeft());
}

INSTANTIATE_TEST_SUITE_P(Bits, RealWindowDepthTest, testing::Values(16, 32));

TEST_F(RealWindowTest, ASecondCopyRefusesToStartUntilTheFirstIsKilled) {
    WriteGameFiles("fullscreen=0\n");
    Launch();
    ASSERT_TRUE(Reports("clock running"));
    EXPECT_EQ(Process({Probe()}).Wait(), 9);

    // SIGKILL leaves the game no chance to clean up, so the relaunch shows that a dead copy does
    // not block the next one. `Wait` comes first so that the process is really gone.
    kill(game->Id(), SIGKILL);
    ASSERT_TRUE(game->Wait());
    Launch();
    ASSERT_TRUE(Reports("clock running"));

    kill(game->Id(), SIGTERM);
    EXPECT_EQ(game->Wait(), 0) << "a request to end is an orderly exit";
    EXPECT_THAT(Log(), ReportsNothingLeft());
}

TEST_F(RealWindowTest, WithoutADisplayShowsItsMessageAndFails) {
    WriteGameFiles("");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Launch();
    // An exit status keeps eight bits, so a code of -4 arrives as 252.
    EXPECT_EQ(game->Wait(), 256 - 4);
    EXPECT_EQ(game->Output(), "Application: SDL initialization failed.\n");
    EXPECT_THAT(Log(), ReportsNothingLeft());
}

TEST_F(RealWindowTest, RunsInFullScreenWithoutAudioOrAnyFile) {
    OpenDisplay(800, 600);
    setenv("SDL_AUDIODRIVER", "none", 1);
    // No config file has been written, so the defaults show: full screen, 32 bits and the vendor
    // name "none" in the log's place.
    Launch();
    ASSERT_TRUE(Reports("full screen 32 bits"));
    EXPECT_TRUE(ShowsItsPicture());

    Keys({"key", "f"});
    ASSERT_TRUE(Reports("window 32 bits"));
    ASSERT_TRUE(AwaitWindow("Probe"));
    Keys({"key", "q"});
    EXPECT_EQ(game->Wait(), 7);
    EXPECT_THAT(GameLog("none", "probe_game"), ReportsNothingLeft());
}

TEST_F(RealWindowTest, ReadsItsOwnCommandLine) {
    WriteGameFiles("fullscreen=0\n");
    EXPECT_EQ(Process({Probe(), "-op", "once"}).Wait(), 0);
}

}  // namespace
}  // namespace Kv::Test
