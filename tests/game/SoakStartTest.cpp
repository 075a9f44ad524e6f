// The example's start, with all its threads at work. Chiefly for the thread sanitizer.

#include <tuple>

#include "game/SoakFixture.h"
#include "shell/ConfigFileMenu.h"

namespace Kv::Test {
namespace {

class SoakStartTest : public SoakFixture, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(SoakStartTest, LoadersAndARequestRunBesideTheFrames) {
    const auto [bypass, fullScreen] = GetParam();
    Set("allowloadingthread", true);
    Set("splashbypass", bypass);
    Set("fullscreen", fullScreen);
    AddPlayer();
    OpenLog();
    ASSERT_NO_FATAL_FAILURE(Launch("news*The pearls are back*"));

    // The menu looks for the reply only once, so time stands still for a request that is late.
    int x = 0;
    ASSERT_TRUE(WaitUntil([&] {
        if (Shell().GetState() == ShellState::Menu && RequestIsRunning()) {
            Frame(0);
        } else {
            MovePointer(++x % 800, 100);
            Frame(kLongFrameMs);
        }
        return Shows(ShellState::MenuIdle);
    }));
    EXPECT_THAT(server.Requests(), testing::SizeIs(1));
    EXPECT_EQ(Shell().menuConfig->news, u"The pearls are back");

    ASSERT_TRUE(PressPlay());
    ExpectACleanExit();
}

INSTANTIATE_TEST_SUITE_P(BypassAndFullScreen, SoakStartTest, testing::Combine(testing::Bool(), testing::Bool()));

}  // namespace
}  // namespace Kv::Test
