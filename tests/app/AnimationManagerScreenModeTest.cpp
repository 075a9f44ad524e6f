/*
 * Switches the application between a window and full screen and checks the SDL surface, the
 * default pixel format, the cursor and the painted pixels. A test first calls Open, which starts
 * the application and paints a white square, and then asks for a mode; the request stays pending
 * until a frame carries it out. ModeGame takes the place of the application, counts calls that go
 * with a mode change and can make SDL refuse a mode.
 */
#include "ManagerParts.h"
#include "app/ConfigFileGame.h"
#include "foundation/Clock.h"
#include "graphics/SDL_VideoWrapper.h"
#include "support/Cursor.h"
#include "support/Scene.h"
#include "support/Screen.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

struct ModeGame : Korvane {
    // SDL refuses a negative width.
    int GetAppWidth() override { return refuses && refuses() ? -1 : Korvane::GetAppWidth(); }
    void IconifyWindow() override { ++iconified; }
    // The tests read one call of this hook as one mode set, so modesSet counts modes really set
    // and not requests.
    void ShowCursor() override { ++modesSet; }
    using Korvane::cursor;

    std::function<bool()> refuses;
    int iconified = 0;
    int modesSet = 0;
};

class ScreenModeTest : public SceneFixture {
protected:
    // Left empty so that no application starts before the test calls Open with its own options;
    // the other helpers need that call first.
    void SetUp() override {}
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<ModeGame>(); }
    ModeGame& Game() { return static_cast<ModeGame&>(App()); }

    void Open(const SceneOptions& options = {}) {
        Start(options);
        square = new WhiteSquare(Stage(), 10, 10);
        Frame();
    }
    void SwitchTo(bool fullScreen) {
        Manager().SetScreenMode(fullScreen);
        Frame();
    }

    WhiteSquare* square = nullptr;
};

class ScreenModeDepthTest : public ScreenModeTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Bits, ScreenModeDepthTest, testing::Values(16, 32));

TEST_P(ScreenModeDepthTest, SwitchesOnceAtTheEndOfAFrameAndRepaints) {
    Open({.bitsPerPixel = GetParam()});
    App().GetGameSettings()->paintAll = 1;

    for (const bool fullScreen : {true, false}) {
        Game().modesSet = 0;
        Manager().SetScreenMode(fullScreen);
        // Asking twice before the frame must still end in one mode set, and so must the request
        // for the current mode that SwitchTo makes below.
        Manager().SetScreenMode(fullScreen);
        EXPECT_TRUE(Manager().AboutToSetNewScreenMode());
        EXPECT_NE(Manager().IsFullScreen(), fullScreen);
        Frame();
        SwitchTo(fullScreen);

        EXPECT_EQ(Game().modesSet, 1);
        EXPECT_EQ(Manager().IsFullScreen(), fullScreen);
        ASSERT_EQ(Manager().GetSurface(), SDL_GetVideoSurface());
        EXPECT_EQ((Manager().GetSurface()->flags & SDL_FULLSCREEN) != 0, fullScreen);
        EXPECT_EQ(Canvas::GetDefaultPixelFormat()->BitsPerPixel, GetParam());
        EXPECT_THAT(Pixel(15, 15), IsNearColor(kWhite));
    }
    EXPECT_EQ(Game().iconified, 0);
}

TEST_P(ScreenModeDepthTest, TheDefaultFormatNeverOutlivesTheBufferOfAFullScreen) {
    Open({.bitsPerPixel = GetParam()});
    App().GetGameSettings()->allowDoubleBuffered = true;
    Manager().videoMemoryThreshold = 0;
    // While it positions the cursor, the script asks for the format painted in, which drops the buffer of the full
    // screen being left.
    struct : StepScript {
        using StepScript::StepScript;
        void PositionCursor() override {
            const SDL_PixelFormat* painted = Korvane::GetApp()->GetSWPixelFormat();
            const SDL_PixelFormat* given = Canvas::GetDefaultPixelFormat();
            // Pointers are compared, not contents: a default format that is neither the one
            // painted in nor the screen's own would belong to a buffer already dropped.
            live.push_back(given == painted || given == SDL_GetVideoSurface()->format);
            if (given) bits.push_back(given->BitsPerPixel);
        }
        std::vector<bool> live;
        std::vector<int> bits;
    } script(Manager());

    for (const bool fullScreen : {true, false}) {
        SwitchTo(fullScreen);
        ASSERT_EQ(Manager().GetPaintCanvas() != &Manager(), fullScreen);
        EXPECT_EQ(Canvas::GetDefaultPixelFormat(), App().GetSWPixelFormat());
        EXPECT_EQ(Canvas::Get32PixelFormat()->BitsPerPixel, 32);
    }
    // Each of the two switches positions the cursor three times, which gives six entries.
    EXPECT_THAT(script.live, testing::ElementsAre(true, true, true, true, true, true));
    EXPECT_THAT(script.bits, testing::Each(GetParam()));
}

TEST_F(ScreenModeTest, FullScreenIsBufferedOnlyWithEnoughVideoMemoryAndNeverSpins) {
    Open();
    App().GetGameSettings()->windowsDelay = 7;
    App().GetGameSettings()->allowDoubleBuffered = true;

    for (const bool enough : {false, true}) {
        Manager().videoMemoryThreshold = enough ? 0 : 4000;
        SwitchTo(true);
        EXPECT_EQ(Manager().GetPaintCanvas() != &Manager(), enough);
        EXPECT_EQ(App().GetSWPixelFormat() == SDL_GetVideoSurface()->format, !enough) << "the format painted in";

        square->paints = 0;
        const uint32_t before = Clock::Ticks();
        for (int frame = 0; frame < 5; ++frame) Frame(0);
        // Frame(0) adds no time itself, so the five frames take 5 * 7 = 35 ms from windowsDelay
        // alone.
        EXPECT_EQ(Clock::Ticks() - before, 35u);
        EXPECT_EQ(square->paints, 3);
        EXPECT_EQ(Pixel(15, 15), kWhite);

        SwitchTo(false);
        EXPECT_EQ(Manager().GetPaintCanvas(), &Manager());
    }
}

TEST_F(ScreenModeTest, AResetSetsFullScreenAgainAndMakesTheWayBackIconify) {
    Open();
    Manager().ResetScreenMode();
    EXPECT_FALSE(Manager().AboutToSetNewScreenMode());

    SwitchTo(true);
    Manager().ResetScreenMode();
    Frame();
    // One set comes from SwitchTo and one from the reset, which sets full screen again although
    // the mode does not change.
    EXPECT_EQ(Game().modesSet, 2);
    EXPECT_TRUE(Manager().IsFullScreen());
    SwitchTo(false);
    EXPECT_EQ(Game().iconified, 1);
}

TEST_F(ScreenModeTest, TheScriptPositionsTheCursorTwiceDuringASwitchAndOnceAfterIt) {
    Open();
    struct : StepScript {
        using StepScript::StepScript;
        void PositionCursor() override {
            pending.push_back(Korvane::GetApp()->GetAnimationManager()->AboutToSetNewScreenMode());
        }
        std::vector<bool> pending;
    } script(Manager());

    SwitchTo(true);
    // The request still counts as pending during the first two calls and is cleared before the
    // third.
    EXPECT_THAT(script.pending, testing::ElementsAre(true, true, false));
}

TEST_F(ScreenModeTest, AFailedSwitchBringsThePreviousModeBack) {
    Open();
    // Refuses only while the manager reports full screen, so the new mode fails and the window can
    // be set again.
    Game().refuses = [&] { return Manager().IsFullScreen(); };
    SwitchTo(true);
    Frame();
    Game().refuses = nullptr;

    EXPECT_FALSE(Manager().IsFullScreen());
    EXPECT_FALSE(Manager().AboutToSetNewScreenMode());
    EXPECT_EQ(Pixel(15, 15), kWhite);
    EXPECT_EQ(Application::quitCode, 0);
}

TEST_F(ScreenModeTest, QuitsWhenNoModeCanBeSet) {
    Open();
    Game().refuses = [] { return true; };
    SwitchTo(true);
    App().DoIt();
    EXPECT_EQ(Application::quitCode, -4);
}

TEST_F(ScreenModeTest, ALetterboxedScreenShowsTheBufferAtTheOffsetsAndConfinesTheCursor) {
    // Must exist before Open, so that SDL starts on this larger display.
    const Xvfb display(1280, 1024);
    Open({.settings = "stretchwidescreen=0"});
    auto* cursor = NewPlainCursor(nullptr);
    Game().cursor = cursor;

    SwitchTo(true);
    RunFor(50);
    square->Move(700, 500, false);
    Frame();
    SaveScreen("letterbox");

    ASSERT_EQ(Manager().GetW(), 1280);
    EXPECT_EQ(Manager().GetPaintCanvas()->GetW(), 800);
    // The 800x600 buffer is centred on 1280x1024: (1280 - 800) / 2 = 240 and (1024 - 600) / 2 =
    // 212. Column 239 is therefore the last one of the left black bar.
    EXPECT_EQ(Pixel(240 + 705, 212 + 505), kWhite);
    EXPECT_EQ(Pixel(240 + 15, 212 + 15), BackgroundPixel(15, 15));
    EXPECT_EQ(Pixel(239, 300), kBlack);
    cursor->Move(1200, 1000, false);
    EXPECT_EQ(cursor->GetPointerPosition(), KvPoint(800, 600));
    auto* stray = new WhiteSquare(Stage(), 900, 700);
    EXPECT_TRUE(stray->ForceOnScreen(true));
    // The square is 20 pixels wide and high, so the nearest place inside 800x600 is (780, 580),
    // measured in the buffer and not on the screen.
    EXPECT_EQ(KvPoint(stray->GetX(), stray->GetY()), KvPoint(780, 580));

    SwitchTo(false);
    Frame();
    EXPECT_EQ(Pixel(705, 505), kWhite);
    // Ends the application while the display still exists: the local display is destroyed before
    // the fixture is torn down.
    Shutdown();
}

}  // namespace
}  // namespace Kv::Test
