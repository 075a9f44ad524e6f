/*
 * Checks how a screen mode is chosen, where a letterboxed picture lies, which updates are sent and
 * what an embedding host is told. The mode choice is tested as a plain function. RealDisplayTest
 * runs SDL on an Xvfb server and captures what the display shows, while the other letterbox test
 * sets the wrapper's static fields by hand. EmbeddedTest installs a host that records its events,
 * so it needs no display of its own.
 */
#include <optional>

#include "graphics/FullScreenMode.h"
#include "graphics/SDL_VideoWrapper.h"
#include "support/Screen.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

using Platform::ScreenSize;
using Video = SDL_VideoWrapper;

TEST(FullScreenModeTest, FollowsTheShapeOfTheDesktop) {
    constexpr ScreenSize kGame{800, 600};
    // Without best fit, a desktop of another shape is used at its own size, with bars. With it, a
    // smaller mode of the same shape can be taken: 1440 / 900 and 1152 / 720 are both 1.6. Other
    // desktops, 0 x 0 among them, get the game's size without bars.
    const struct {
        ScreenSize desktop;
        bool bestFit;
        ScreenSize mode;
        bool letterboxed;
    } cases[] = {
        {{1600, 1200}, false, kGame, false},    {{1280, 1024}, false, {1280, 1024}, true},
        {{1280, 1024}, true, kGame, false},     {{1440, 900}, false, {1440, 900}, true},
        {{1440, 900}, true, {1152, 720}, true}, {{1920, 1080}, true, {1280, 720}, true},
        {{1366, 768}, true, kGame, false},      {{0, 0}, false, kGame, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktop.w << " x " << c.desktop.h << ", best fit " << c.bestFit);
        const FullScreenMode mode = ChooseFullScreenMode(c.desktop, kGame, c.bestFit);
        EXPECT_EQ(mode.size, c.mode);
        EXPECT_EQ(mode.letterboxed, c.letterboxed);
    }
}

class RealDisplayTest : public ScreenFixture {
protected:
    // Screen and SDL have to go while the X server still runs. The display member is destroyed
    // after this body, but before the base class would drop the screen.
    ~RealDisplayTest() override {
        screen.reset();
        SDL_Quit();
    }

    void StartDisplay(int w, int h) {
        display.emplace(w, h);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    Canvas& SetMode(bool fullScreen, int w, int h) {
        // Setting a mode can invalidate the surface the old canvas wraps, so that canvas goes
        // first. References from earlier calls end here too.
        screen.reset();
        screen = std::make_unique<Canvas>(
            Video::SDL_SetVideoModeWrapper(fullScreen, w, h, 32, fullScreen ? SDL_FULLSCREEN : SDL_SWSURFACE));
        return *screen;
    }

    std::optional<Xvfb> display;
};

TEST_F(RealDisplayTest, AWideDesktopShowsThePictureBetweenBars) {
    StartDisplay(640, 400);
    SetMode(false, 320, 240);
    EXPECT_FALSE(Video::IsWideScreen());

    Canvas& canvas = SetMode(true, 320, 240);
    ASSERT_TRUE(Video::IsWideScreen());
    EXPECT_EQ(KvPoint(canvas.GetW(), canvas.GetH()), KvPoint(640, 400));
    // Half of what is left over on each axis: (640 - 320) / 2 = 160 and (400 - 240) / 2 = 80. The
    // scale is the smaller of 640 / 320 and 400 / 240.
    EXPECT_EQ(KvPoint(Video::GetOffsetX(), Video::GetOffsetY()), KvPoint(160, 80));
    EXPECT_FLOAT_EQ(Video::_wideScreenScale, 400.0f / 240);

    canvas.Clear(Color::Blue());
    canvas.FillRect({0, 0, 1, 1}, Color::Red());
    // The bars lie outside this small clip, so RenderBorders has to lift it to paint them and then
    // put it back.
    canvas.SetClipRect(Rectangle(200, 100, 5, 5));
    Video::RenderBorders(canvas.GetSurface());
    EXPECT_EQ(canvas.GetClipRect(), Rectangle(200, 100, 5, 5));

    SurfacePtr shot;
    // The X server shows a flip with some delay, so flipping and capturing are repeated until the
    // red corner appears.
    EXPECT_TRUE(WaitUntil([&] {
        SDL_PumpEvents();
        canvas.Flip();
        shot = display->Capture();
        return RgbAt(shot.get(), 160, 80) == kRed;
    }));
    EXPECT_EQ(PictureOf(shot.get(), 159, 79, 3, 3), (Picture{"KKK", "KRB", "KBB"}));
    EXPECT_EQ(PictureOf(shot.get(), 479, 319, 2, 2), (Picture{"BK", "KK"}));

    Video::ForceStretch(1);
    EXPECT_EQ(SetMode(true, 320, 240).GetW(), 320);
    EXPECT_FALSE(Video::IsWideScreen());
    EXPECT_EQ(Video::GetOffsetX(), 0);
    EXPECT_EQ(Video::_wideScreenScale, 1.0f);
}

TEST_F(RealDisplayTest, ADisplayThatRefusesTheModeIsLetterboxed) {
    StartDisplay(640, 480);
    SetMode(true, 640, 480);
    EXPECT_FALSE(Video::IsWideScreen());

    // The shape is 4 : 3 like the desktop's, so the bars come from the missing mode and not from
    // the shape.
    EXPECT_EQ(SetMode(true, 400, 300).GetW(), 640);
    EXPECT_TRUE(Video::IsWideScreen());
    EXPECT_EQ(KvPoint(Video::GetOffsetX(), Video::GetOffsetY()), KvPoint(120, 90));
}

TEST_F(RealDisplayTest, ADesktopSmallerThanThePictureGetsNoBarsOverIt) {
    StartDisplay(320, 200);
    Canvas& canvas = SetMode(true, 300, 301);
    // Half of 200 - 301 is -50.5, cut to -50. A negative offset means the picture overflows, so
    // there are bars at the left and right but none across the top or bottom.
    EXPECT_EQ(KvPoint(Video::GetOffsetX(), Video::GetOffsetY()), KvPoint(10, -50));

    canvas.Clear(Color::White());
    Video::RenderBorders(canvas.GetSurface());
    EXPECT_EQ(PictureOf(canvas, 9, 0, 2, 1), Picture{"KW"});
    EXPECT_EQ(PictureOf(canvas, 309, 199, 2, 1), Picture{"WK"});
}

TEST_F(RealDisplayTest, OnlyDirtyRectanglesReachTheWindow) {
    display.emplace(320, 240, Xvfb::WindowManager::Openbox);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_WM_SetCaption("Dirty", nullptr);
    Canvas& canvas = SetMode(false, 100, 100);
    const auto showsAfter = [&](const std::function<void()>& present, const Picture& expected) {
        return WaitUntil([&] {
            present();
            const std::optional<SDL_Rect> window = display->FindWindow("Dirty");
            return window && PictureOf(display->Capture().get(), window->x + 9, window->y, 2, 1) == expected;
        });
    };

    canvas.Clear(Color::Blue());
    const auto presentAll = [&] {
        SDL_PumpEvents();
        canvas.GetDirtyRects().push_back(nullptr);
        canvas.UpdateRects();
    };
    ASSERT_TRUE(showsAfter(presentAll, {"BB"}));

    canvas.Clear(Color::Red());
    const auto presentCorner = [&] {
        // The left edge is brought from -5 to 0 while the width stays 10. Columns 0 to 9 turn red,
        // and column 10 keeps the blue that was sent before.
        canvas.GetDirtyRects().push_back(new Rectangle(-5, 0, 10, 10));
        canvas.UpdateRects();
    };
    EXPECT_TRUE(showsAfter(presentCorner, {"RB"}));
}

using VideoWrapperTest = ScreenFixture;

TEST_F(VideoWrapperTest, OnlyRectangleDrawingStraightToTheLetterboxedScreenIsMoved) {
    Video::_isWideScreenFormat = true;
    Video::_wideScreenX = 4;
    Video::_wideScreenY = 2;
    Video::_wideScreenXOffset = Video::_wideScreenYOffset = 1;
    const auto green = MakeCanvas({"G"}, kRgb32);
    const auto draw = [&](int w) {
        Canvas canvas(w, 2, nullptr);
        canvas.FillRect({0, 0, 1, 1}, Color::Red());
        canvas.Blit({1, 0, 0, 0}, *green, {0, 0, 1, 1});
        canvas.Blit(*green, 3, 0);
        return PictureOf(canvas);
    };

    // A canvas counts as the letterboxed screen by its size, 4 x 2. On it the fill moves from 0, 0
    // to 1, 1 and the rectangle blit from 1, 0 to 2, 1, while the blit by coordinates stays at 3,
    // 0. With one more column, or with double buffering, nothing moves.
    EXPECT_EQ(draw(4), (Picture{"KKKG", "KRGK"}));
    EXPECT_EQ(draw(5), (Picture{"RGKGK", "KKKKK"}));
    Video::_isDoubleBuffered = true;
    EXPECT_EQ(draw(4), (Picture{"RGKG", "KKKK"}));
}

class EmbeddedTest : public ScreenFixture {
protected:
    struct Host : SwitchedHost {
        void SendQuorlHostEvent(int code, void* first, void*) override {
            events.emplace_back(code, reinterpret_cast<intptr_t>(first));
        }
        std::vector<std::pair<unsigned, intptr_t>> events;
    };

    EmbeddedTest() {
        embedder.embedded = true;
        InstallGraphicsHost(&embedder);
    }

    Host embedder;
};

TEST_F(EmbeddedTest, TheHostHearsOfEachNewSoftwareScreen) {
    SDL_Surface* first = Video::SDL_SetVideoModeWrapper(false, 40, 30, 32, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PixelLayout::Of(*first->format), kRgb32);
    // The same size again gives back the existing surface, even as full screen, and so adds no
    // event.
    EXPECT_EQ(Video::SDL_SetVideoModeWrapper(true, 40, 30, 32, SDL_FULLSCREEN), first);

    screen = std::make_unique<Canvas>(Video::SDL_SetVideoModeWrapper(true, 50, 30, 16, SDL_FULLSCREEN));
    EXPECT_EQ(Video::SDL_GetVideoSurface(), screen->GetSurface());
    EXPECT_EQ(Video::_desiredScreenX, 50);
    EXPECT_THAT(embedder.events, testing::ElementsAre(testing::Pair(0xABCD0001, 0), testing::Pair(0xABCD0001, 1)));

    screen->Clear(Color::Red());
    EXPECT_EQ(RgbAt(*screen, 0, 0), kRed);
    screen.reset();
    EXPECT_EQ(Video::SDL_GetVideoSurface(), nullptr);
}

TEST_F(EmbeddedTest, CountsTheUpdatesOfItsScreenAlone) {
    Canvas canvas(Video::SDL_SetVideoModeWrapper(false, 100, 100, 32, 0));
    SDL_Rect rects[2] = {};
    Video::SDL_UpdateRects(canvas.GetSurface(), 2, rects);
    EXPECT_TRUE(canvas.Flip());
    Canvas(10, 10, nullptr).Flip();
    // Two rectangles and one flip make 3; the flip of the 10 x 10 canvas does not count. Passing
    // true also starts the count afresh, which is why the later total is 2.
    EXPECT_EQ(Video::GetUpdateCount(false), 3u);
    EXPECT_EQ(Video::GetUpdateCount(true), 3u);

    // A null entry updates everything, so what follows it is not sent.
    canvas.GetDirtyRects() = {new Rectangle(-10, 0, 50, 20), nullptr, new Rectangle(5, 5, 5, 5)};
    canvas.UpdateRects();
    EXPECT_EQ(Video::GetUpdateCount(true), 2u);
    // The entry that was not sent is dropped from the list as well.
    EXPECT_EQ(canvas.DirtyRectCount(), 0);
}

TEST_F(EmbeddedTest, EventsComeFromTheHostInOrder) {
    SDL_Event event{};
    for (const Uint8 type : {SDL_KEYDOWN, SDL_QUIT}) {
        event.type = type;
        EXPECT_EQ(Video::SDL_PushEvent(&event), 1);
    }
    std::vector<int> types;
    while (Video::SDL_PollEvent(&event)) types.push_back(event.type);
    EXPECT_THAT(types, testing::ElementsAre(SDL_KEYDOWN, SDL_QUIT));
}

}  // namespace
}  // namespace Kv::Test
