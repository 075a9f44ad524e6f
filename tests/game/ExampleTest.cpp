#include "game/GameFixture.h"
#include "support/Paths.h"

namespace Kv::Test {
namespace {

class ExampleTest : public GameFixture {
protected:
    /// A point on the glint of some bubble, which is the only thing so bright between the labels.
    std::optional<SDL_Rect> FindBubble() {
        const SurfacePtr shown = display->Capture();
        for (int y = 100; y < 500; y += 2) {
            for (int x = 0; x < 800; x += 2) {
                const bool bright = (RgbAt(shown.get(), window.x + x, window.y + y) & 0xE0E0E0) == 0xE0E0E0;
                if (bright) return MakeSdlRect(x, y, 1, 1);
            }
        }
        return std::nullopt;
    }

    Picture ScoreLabel() { return PictureOf(display->Capture().get(), window.x, window.y + 20, 200, 30); }
};

TEST_F(ExampleTest, PoppingABubbleScoresAndEscapeQuitsCleanly) {
    OpenDisplay();
    std::filesystem::copy(SourceDir() / "examples/game", GameDir(), std::filesystem::copy_options::recursive);
    // Slow bubbles and a long round, so that a busy machine can play too.
    WriteFile("cfg/bubbles.cfg", ReadFile("cfg/bubbles.cfg") + "[round]\nseconds=600\nrisetime=12000\n");
    game = std::make_unique<Process>(Command{ExampleProgram()});
    ASSERT_TRUE(AwaitWindow("Bubbles"));
    ASSERT_TRUE(WaitUntil([&] { return FindBubble().has_value(); }));

    const Picture noScore = ScoreLabel();
    EXPECT_TRUE(WaitUntil([&] {
        if (const std::optional<SDL_Rect> glint = FindBubble()) {
            PointAt(glint->x + 12, glint->y);
            Xdotool({"click", "1"});
        }
        return ScoreLabel() != noScore;
    }));
    SaveShot(display->Capture().get(), "example");

    Xdotool({"key", "Escape"});
    EXPECT_EQ(game->Wait(), 0);
    EXPECT_THAT(GameLog("KorvaneExamples", "bubbles"), ReportsNothingLeft());
}

}  // namespace
}  // namespace Kv::Test
