#include <functional>
#include <thread>
#include <tuple>

#include "foundation/ConfigFile.h"
#include "graphics/Image.h"
#include "media/CastMemberFlash.h"
#include "media/FlashPlayerControl.h"
#include "media/FlashWindows.h"
#include "media/MediaFixture.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr char kNotStarted[] = "Note: Flash player wasn't initialized.";
const Rectangle kScreen(0, 0, 160, 120);

class FlashPlayerTest : public MediaFixture {
protected:
    void StartSmall(int bitsPerPixel = 32) { StartWithPlayer({kScreen.w, kScreen.h, bitsPerPixel}); }

    bool PlayMovie(bool keepLastFrame = false, int start = 0, int stop = 0) {
        return Stage().StartFullScreenFlashMovie(u"a.swf", FlashLevel::CoversAll, keepLastFrame, start, stop);
    }

    static SurfacePtr Render(const std::u16string& rest) {
        return SurfacePtr(Canvas::LoadImgToSurface(u"renderswf://" + rest));
    }
};

TEST_F(FlashPlayerTest, AnIncompletePlayerIsReleasedAndNothingPlays) {
    Install("flash_incomplete", kPlayerFile);
    OpenLog();
    Start();
    EXPECT_THAT(ReadLog(), HasSubstr(kNotStarted));
    EXPECT_FALSE(App().IsFlashAvailable());
    EXPECT_FALSE(IsInMemory(kPlayerFile));

    App().SetVolumeSounds(50);
    Stage().SetBackground(u"a.swf", 1);
    EXPECT_FALSE(PlayMovie());
    EXPECT_FALSE(CreateFullScreenFlashWindow(u"a.swf", false, 0, 0));
    EXPECT_FALSE(CreateBackgroundFlashWindow(u"a.swf", 0));
    EXPECT_EQ(SetFlashWindowListener(1, FlashWindowNotify, 0), 0);
    EXPECT_FALSE(Render(u"a.swf?width=4"));
}

TEST_F(FlashPlayerTest, ThePlayerIsInMemoryForAsLongAsTheApplicationLives) {
    Install("flash", kPlayerFile);
    Start();
    EXPECT_TRUE(IsInMemory(kPlayerFile));
    CastMemberFlash survivor(nullptr, u"a.swf", 0, 0, 8, 8, 1, nullptr);
    EXPECT_TRUE(survivor.FlashIsPlaying());

    Shutdown();
    EXPECT_FALSE(IsInMemory(kPlayerFile));
    EXPECT_FALSE(survivor.FlashIsPlaying());
}

struct StartCase {
    std::vector<const char*> files;
    bool installed, starts;
    Lines heard;
    std::string logged;
};

class FlashStartTest : public FlashPlayerTest, public testing::WithParamInterface<StartCase> {};

constexpr char kVersionLine[] = "Initialized flash version: 9.0.28.2";
INSTANTIATE_TEST_SUITE_P(
    Players, FlashStartTest,
    testing::Values(
        StartCase{{"flash8.ocx", "flash9b.ocx"}, true, true, {"register flash9b.ocx"}, kVersionLine},
        StartCase{{"flash8.ocx"}, true, false, {"register flash8.ocx"}, "Error : RegisterFlashWindowClassEx() failed."},
        StartCase{{}, true, true, {"register"}, kVersionLine},
        StartCase{{}, true, false, {"register"}, "Error : RegisterFlashWindowClass() failed."},
        StartCase{{}, false, false, {}, kNotStarted}));

TEST_P(FlashStartTest, PrefersTheGamesOwnPlayerFile) {
    const StartCase& c = GetParam();
    for (const char* file : c.files) WriteFile(file, file);
    InstallPlayer();
    flash->installed = c.installed;
    flash->starts = c.starts;
    OpenLog();
    Start();

    EXPECT_EQ(flash->Heard(), c.heard);
    EXPECT_THAT(ReadLog(), HasSubstr(c.logged));
    EXPECT_EQ(ReadLog().find(kNotStarted) == std::string::npos, c.starts);
    EXPECT_TRUE(App().IsFlashAvailable());

    App().SetVolumeSounds(100);
    App().SetVolumeSounds(20);  // Single precision: 13106 in double.
    EXPECT_THAT(flash->Heard(), ElementsAre("volume 65534", "volume 13107"));
    EXPECT_EQ(PlayMovie(), c.starts);
    Shutdown();
    EXPECT_EQ(flash->Heard().back(), "unregister");
    EXPECT_THAT(flash->movies, IsEmpty());
}

class FlashScreenTest : public FlashPlayerTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Bits, FlashScreenTest, testing::Values(16, 32));

TEST_P(FlashScreenTest, AFullScreenMovieLeavesTheFrameThatItStoppedOn) {
    StartSmall(GetParam());
    ASSERT_TRUE(PlayMovie(true, 2, 5));
    EXPECT_THAT(flash->Heard(), ElementsAre("create 0 0 160 120", "background 0", MovieLine("a.swf"), "quality 1",
                                            "goto 2", "play", "loop 0"));
    Frame();
    EXPECT_TRUE(ScreenShows(2, kScreen));
    EXPECT_TRUE(Stage().IsFullScreenFlashMoviePlaying());
    SaveScreen("movie" + std::to_string(GetParam()));

    flash->Newest().frame = 6;
    RunFor(2 * kFrameMs);
    EXPECT_THAT(flash->movies, IsEmpty());
    EXPECT_FALSE(Stage().GetFlashFrameImage());
    EXPECT_TRUE(ScreenShows(5, kScreen));
}

TEST_P(FlashScreenTest, AStillBecomesTheBackground) {
    StartSmall(GetParam());
    Stage().SetBackground(u"a.swf", 3);
    EXPECT_THAT(flash->Heard(), ElementsAre("create 0 0 160 120", "background 0", MovieLine("a.swf"), "quality 3",
                                            "stop", "goto 3", "paint", "destroy"));
    Frame();
    EXPECT_TRUE(ScreenShows(3, kScreen));

    flash->deliversFrames = false;
    Stage().SetBackground(u"a.swf", 4);
    PlayMovie(true);
    flash->Newest().playing = false;
    Frame();
    EXPECT_TRUE(ScreenShows(3, kScreen));
}

TEST_P(FlashScreenTest, AStripIsASpriteSheet) {
    WriteFile("cfg/images.cfg", "[images]\ncoin=renderswf://coin.swf?width=12&height=10,4,1\n");
    StartSmall(GetParam());
    new CastMemberImage(&Stage(), 20, 30, 5, u"coin", 2, 0);
    Frame();
    EXPECT_TRUE(ScreenShows(2, {20, 31, 12, 9}, {20, 30}));
}

TEST_F(FlashPlayerTest, AFullScreenMovieIsCapturedEveryThirdOrSixthFrame) {
    StartSmall();
    for (const auto& [high, expected] : {std::pair(true, "C..C..C"), {false, "C.....C"}}) {
        App().SetHighDetail(high);
        PlayMovie();
        flash->Heard();
        std::string pattern;
        for (int i = 0; i < 7; ++i) {
            flash->Newest().frame = i;
            Frame();
            pattern += flash->Heard().empty() ? '.' : 'C';
        }
        EXPECT_EQ(pattern, expected);
        EXPECT_EQ(flash->movies.size(), 1U);
    }

    flash->deliversFrames = false;
    RunFor(6 * kFrameMs);
    EXPECT_TRUE(ScreenShows(6, kScreen));

    flash->deliversFrames = true;
    flash->Newest().playing = false;
    Frame();
    EXPECT_THAT(BackgroundPixel(5, 5), Not(StandInColor(6, 5, 5)));
    EXPECT_EQ(Pixel(5, 5), BackgroundPixel(5, 5));
}

TEST_F(FlashPlayerTest, ASecondFullScreenMovieEndsTheFirstBeforeItStarts) {
    StartSmall();
    ASSERT_TRUE(CreateFullScreenFlashWindow(u"a.swf", false, 0, 0));
    flash->Heard();
    ASSERT_TRUE(CreateFullScreenFlashWindow(u"b.swf", true, 0, 0));
    const Lines heard = flash->Heard();
    EXPECT_THAT(Lines(heard.begin(), heard.begin() + 3), ElementsAre("stop", "destroy", "create 0 0 160 120"));
    EXPECT_EQ(flash->movies.size(), 1U);
    EXPECT_TRUE(KeepsFullScreenFlashLastFrame());
}

TEST_F(FlashPlayerTest, AMovieFileThatIsNotThereIsNamedWithThePathTried) {
    StartSmall();
    WriteFile("here.swf", "");
    using Load = std::function<void(const std::u16string&)>;
    const std::pair<const char*, Load> loads[] = {
        {"member", [this](const auto& movie) { delete new CastMemberFlash(&Stage(), movie, 0, 0, 8, 8, 5, nullptr); }},
        {"full screen",
         [](const auto& movie) {
             CreateFullScreenFlashWindow(movie, false, 0, 0);
             DestroyFullScreenFlashWindow();
         }},
        {"background",
         [](const auto& movie) {
             CreateBackgroundFlashWindow(movie, 0);
             DestroyBackgroundFlashWindow();
         }},
        {"image", [](const auto& movie) { Render(movie + u"?width=4&height=3"); }},
    };
    const std::string tried = " (tried " + (GameDir() / "gone.swf").string();
    // What has been logged since the log held `before`.
    const auto since = [](size_t before) { return ReadLog().substr(before); };
    OpenLog();
    for (const auto& [kind, load] : loads) {
        size_t before = ReadLog().size();
        load(u"here.swf");
        EXPECT_THAT(since(before), Not(HasSubstr("Movie not found"))) << kind;
        before = ReadLog().size();
        load(u"gone.swf");
        EXPECT_THAT(since(before), HasSubstr("Movie not found - gone.swf" + tried + ")")) << kind;
    }

    // A configuration that names an image names the movie that it is rendered from.
    WriteFile("cfg/images.cfg", "[images]\nintro=renderswf://gone.swf?width=4&height=3\n");
    delete ConfigFile(u"cfg/images.cfg").NewImage(u"images", u"intro", false, 1, 1);
    EXPECT_THAT(ReadLog(), HasSubstr("Movie not found - gone.swf" + tried +
                                     "; named in cfg/images.cfg, section [images], key \"intro\")"));
}

TEST_F(FlashPlayerTest, AStripGoesOnAfterRefusalsAndLogsThem) {
    StartSmall();
    OpenLog();
    flash->totalFrames = 1;
    flash->failingMessages = {0x1569, 0x1543, 0x156D, 0x1509};
    // Each line is written by an object of its own, which logs only when forced.
    flash->afterMessage = [](uint32_t) { Debug::ForceDebugOn(); };
    Debug::ForceDebugOn();
    const SurfacePtr strip = Render(u"a.swf?width=4&height=3");
    flash->afterMessage = nullptr;

    ASSERT_TRUE(strip);
    EXPECT_TRUE(Shows(strip.get(), 0, {0, 0, 4, 3}, {}));
    for (const char* line :
         {"Failed to send parameters to the SWFHelperLoadAsSDLSurface - width=4&height=3", "FPCM_PUT_WMODE - failed?",
          "FPCM_PUT_ALLOWSCRIPTACCESS - failed?", "FPCM_PUT_FLASHVARS - failed?", "FPCM_GOTOFRAME - failed?"}) {
        EXPECT_THAT(ReadLog(), HasSubstr(line));
    }
}

TEST_F(FlashPlayerTest, AStripIsRenderedFrameByFrameOnAnyThread) {
    StartSmall();
    flash->totalFrames = 2;
    flash->alpha = 0x40;
    SurfacePtr strip;
    std::thread([&] { strip = Render(u"a.swf?width=6&height=4&call=Step&play=true"); }).join();

    const std::string call = "call <invoke name=\"Step\" returntype=\"xml\"></invoke>";
    EXPECT_EQ(flash->Heard(),
              (Lines{"create 0 0 6 4", "variables width=6&height=4&call=Step&play=true", "mode Transparent",
                     MovieLine("a.swf"), "quality 1", "scripts always", "play", "variables frame=0&frames=2", "goto 0",
                     call, "bitmap", "variables frame=1&frames=2", "goto 1", call, "bitmap", "destroy"}));
    ASSERT_TRUE(strip);
    EXPECT_TRUE(Shows(strip.get(), 0, {0, 0, 6, 4}, {}));
    EXPECT_TRUE(Shows(strip.get(), 1, {6, 0, 6, 4}, {6, 0}));
    EXPECT_EQ(AlphaAt(strip.get(), 11, 3), 0x40);
    EXPECT_EQ(flash->liveBitmaps, 0);
}

TEST_F(FlashPlayerTest, AStripsSizeComesFromItsParametersAndItsMovie) {
    WriteFile("cfg/renderswf.cfg", "[variables]\nwidth=7\nheight=5\n");
    WriteFile("other.cfg", "[variables]\nwidth=9\n[small]\nwidth=3\nframes=2\n");
    StartSmall();

    const std::tuple<const char16_t*, int, int, int> cases[] = {
        {u"?width=100&height=50&frames=4", 1, 400, 50},
        {u"?width=100&height=50&frames=4", 10, 1000, 50},
        {u"?frames=3&width=-1&height=0", 0, 240, 60},
        {u"?linewidth=2&width=9", -1, 2, 60},
        {u"", 2, 14, 5},
        {u"?height=2&cfg=other.cfg", 1, 9, 60},
        {u"?section=small&cfg=other.cfg&width=50", 1, 6, 60},
        {u"?width=100&height=2", 163, 16300, 2},
        {u"?width=100&height=2", 164, 100, 328},
        {u"?width=16384", 1, 0, 0},
        {u"?frames=2000000000", 1, 0, 0},
    };
    for (const auto& [query, reported, w, h] : cases) {
        flash->totalFrames = reported;
        const SurfacePtr strip = Render(u"a.swf" + std::u16string(query));
        EXPECT_EQ(strip ? std::pair(strip->w, strip->h) : std::pair(0, 0), std::pair(w, h)) << Debug::WS2S(query);
        EXPECT_THAT(flash->movies, IsEmpty());
    }
}

TEST_F(FlashPlayerTest, BitmapsOfAnotherSizeStayInsideTheirFrame) {
    StartSmall();
    flash->totalFrames = 164;
    flash->bitmapGrowth = 3;
    SurfacePtr strip = Render(u"a.swf?width=100&height=4");
    EXPECT_TRUE(Shows(strip.get(), 163, {0, 652, 100, 4}, {0, 652}));

    flash->bitmapGrowth = -2;
    strip = Render(u"a.swf?width=100&height=4");
    EXPECT_TRUE(Shows(strip.get(), 1, {0, 4, 98, 2}, {0, 4}));
    EXPECT_EQ(AlphaAt(strip.get(), 0, 6), 0);
}

}  // namespace
}  // namespace Kv::Test
