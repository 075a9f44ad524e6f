/*
 * Checks what a Cast puts on the 800 by 600 screen by running frames and reading single pixels.
 * The tests follow the layers from back to front: background picture, members, fade layer or
 * transition, members in front of that layer, cursor and movie. Dirty rectangles decide which
 * parts are painted again, so several tests compare the screen with a full repaint or plant a
 * pixel to see whether it survives. Tiles in plain colours make it visible which layer won at a
 * point.
 */
#include <memory>

#include "app/ConfigFileGame.h"
#include "cast/CastFixture.h"
#include "cast/Mosaic.h"
#include "cast/MoviePlayer.h"
#include "graphics/Image.h"
#include "graphics/ImageResources.h"
#include "graphics/transitions/ScreenTransition.h"

namespace Kv::Test {
namespace {

/// A screen-sized picture in one colour.
struct Poster {
    explicit Poster(const Color& color) { canvas.Clear(color); }

    // Must stay declared before image, which takes its address: members are built in order of
    // declaration, and the constructor body clears the canvas only after both exist.
    Canvas canvas{800, 600, nullptr};
    Image image{&canvas};
};

using CastPaintTest = CastFixture;

// A rectangle outlives one ClearDirtyRects(false) and goes with the second, so what was added in
// one frame is still there in the next. Passing true to ClearDirtyRects first gives an empty
// start.
TEST_F(CastPaintTest, OffScreenRectanglesAreRefusedAndTheOthersLiveForTwoFrames) {
    Stage().ClearDirtyRects(true);
    // It begins at x 800, the first column past the right edge. With false it is refused, while a
    // heap copy of the same rectangle passed with true is accepted.
    Rectangle offScreen(800, 0, 10, 10);
    EXPECT_FALSE(Stage().AddDirtyRect(&offScreen, false));
    EXPECT_FALSE(Stage().AddDirtyRect(nullptr, true));
    EXPECT_TRUE(Stage().AddDirtyRect(new Rectangle(offScreen), true));
    Stage().ClearDirtyRects(false);

    Manager().EnableOffscreenDirtyRects(true);
    // With off-screen rectangles enabled, this one gets in without the true. It is one clearing
    // younger than the first and so lasts one clearing longer.
    Stage().AddDirtyRect(900, 0, 10, 10, false);
    EXPECT_EQ(Stage().GetDirtyRects(), (std::vector<Rectangle>{offScreen, {900, 0, 10, 10}}));
    Stage().ClearDirtyRects(false);
    EXPECT_EQ(Stage().GetDirtyRects(), (std::vector<Rectangle>{{900, 0, 10, 10}}));
    Stage().ClearDirtyRects(false);
    EXPECT_TRUE(Stage().GetDirtyRects().empty());
}

TEST_F(CastPaintTest, OnlyWhatChangedIsPainted) {
    auto* mover = new Tile(&Stage(), {100, 100, 20, 20}, 1, kRed);
    new Tile(&Stage(), {300, 300, 20, 20}, 1, kBlue);
    RunFor(50);
    // Plants a green pixel in the tile that does not move. If it is still there after the frames,
    // that tile was not painted again, and for the same reason the screen no longer matches a full
    // repaint.
    Manager().SetPixel(305, 305, Color::Green());

    mover->MoveRel(30, 0);
    RunFor(50);
    EXPECT_EQ(Pixel(100, 100), BackgroundPixel(100, 100));
    EXPECT_EQ(Pixel(130, 100), kRed);
    EXPECT_EQ(Pixel(305, 305), kGreen);
    EXPECT_FALSE(MatchesFullRepaint());

    // The still tile covers columns 300 to 319. A rectangle starting at 320 only touches it and
    // marks nothing; one starting at 319 shares a column and marks it. Asking again gives 0,
    // because the tile is already dirty.
    Rectangle touching(320, 300, 5, 5);
    Rectangle overlapping(319, 300, 5, 5);
    EXPECT_EQ(Stage().MarkMoreDirty(&touching), 0);
    EXPECT_EQ(Stage().MarkMoreDirty(&overlapping), 1);
    EXPECT_EQ(Stage().MarkMoreDirty(&overlapping), 0);
}

// The fade layer sits at priority -2. It covers a member of the same priority, while one at -3 and
// the cursor stay clear of it. At alpha 128 a red pixel keeps 128 of 255 (0x80) and gets 127 of
// blue (0x7F).
TEST_F(CastPaintTest, FadeLayerCoversThePriorityOfItsOwnAndNotTheCursor) {
    new Tile(&Stage(), {0, 0, 10, 10}, -2, kRed);
    auto* inFront = new Tile(&Stage(), {10, 0, 10, 10}, -3, kRed);
    const CursorTile cursor(&Stage(), {20, 0, 10, 10}, kGreen);
    Manager().SetFadeColor(Color::Blue());
    Manager().SetMasterAlpha(128);
    Frame();
    EXPECT_THAT(Pixel(0, 0), IsNearColor(0x80007F, 2));
    EXPECT_EQ(Pixel(10, 0), kRed);
    EXPECT_EQ(Pixel(20, 0), kGreen);

    // Moving the tile from -3 to 5 takes it behind the layer, so its colour must change although
    // its place does not.
    inFront->SetPriority(5, false);
    Frame();
    EXPECT_THAT(Pixel(10, 0), IsNearColor(0x80007F, 2));

    // A value beyond 255 means no fade at all, so the tile shows its plain red.
    Stage().AdjustAlpha(300);
    Frame();
    EXPECT_EQ(Pixel(0, 0), kRed);
}

TEST_F(CastPaintTest, TransitionIsDrawnInPlaceOfTheFadeLayerWhateverLiesInFront) {
    struct Flood : ScreenTransition {
        using ScreenTransition::ScreenTransition;
        // Records the screen as the transition finds it: the tile behind the layer is already
        // painted, while the one at priority -3 is still missing and shows background.
        void TransitionBegin() override { firstPicture = {RgbAt(*screen, 0, 0), RgbAt(*screen, 10, 0)}; }
        void DoIt(Canvas* canvas, Rectangle* rect) override { canvas->FillRect(*rect, Color::Cyan()); }
        void EndAnimationCycle() override { ++cycles; }

        Canvas* screen = nullptr;
        std::vector<uint32_t> firstPicture;
        int cycles = 0;
    };
    new Tile(&Stage(), {0, 0, 10, 10}, 1, kRed);
    auto* inFront = new Tile(&Stage(), {10, 0, 10, 10}, -3, kRed);
    // So slow that the master alpha has not begun to fall.
    Flood flood(&Manager(), nullptr, 60000, nullptr);
    // Has to be set before Start, because TransitionBegin reads through this pointer.
    flood.screen = &Manager();
    flood.Start();
    RunFor(30);
    EXPECT_EQ(flood.firstPicture, (std::vector{kRed, BackgroundPixel(10, 0)}));
    EXPECT_EQ(Pixel(0, 0), kCyan);
    EXPECT_EQ(Pixel(10, 0), kRed);
    EXPECT_EQ(flood.cycles, 3);

    // The spot that the tile covered must be filled by the transition and not by the bare
    // background.
    delete inFront;
    Frame();
    EXPECT_EQ(Pixel(10, 0), kCyan);
}

TEST_F(CastPaintTest, InLowDetailAFullFadeIsAMosaicAndAPartialOneShowsNothing) {
    Poster poster(Color(200, 200, 200));
    // One black corner pixel lowers the mean of the first block's corners to (0 + 3 * 200) / 4 =
    // 150. That block alone comes out darker than the rest.
    poster.canvas.FillRect({0, 0, 1, 1}, Color::Black());
    Stage().SetBackground(&poster.image);
    new Tile(&Stage(), {300, 300, 10, 10}, 1, kRed);
    new Tile(&Stage(), {400, 300, 10, 10}, -3, kRed);
    const CursorTile cursor(&Stage(), {500, 300, 10, 10}, kGreen);
    App().SetHighDetail(false);

    Manager().FadeOut(255, nullptr);
    // After 155 ms the master alpha has fallen from 255 to 100, which the assertion pins down
    // because the block size depends on it.
    Frame(155);
    ASSERT_EQ(Manager().GetMasterAlpha(), 100);
    SaveScreen("mosaic");
    // Blocks of 156 pixels at 44/200 of their corners' mean.
    EXPECT_EQ(Pixel(155, 155), 0x212121u);
    // Samples the first column of the second block, the member behind the layer, the cursor and
    // the last column. All show the mosaic, so here even the cursor is covered, unlike under an
    // ordinary fade layer; the member at -3 is not.
    for (const int x : {156, 300, 500, 799}) EXPECT_EQ(Pixel(x, 300), 0x2C2C2Cu) << x;
    EXPECT_EQ(Pixel(400, 300), kRed);

    // A canvas of another size than the fade layer's is worked on where the two overlap.
    Canvas small(20, 20, nullptr);
    Canvas large(1000, 700, nullptr);
    for (Canvas* canvas : {&small, &large}) canvas->Clear(Color(200, 200, 200));
    EXPECT_TRUE(Stage().FadeSpecial(&small));
    EXPECT_EQ(RgbAt(small, 19, 19), 0x2C2C2Cu);
    EXPECT_TRUE(Stage().FadeSpecial(&large));
    EXPECT_EQ(RgbAt(large, 799, 599), 0x2C2C2Cu);
    // This corner lies beyond 800 by 600 and keeps its grey of 200, which is 0xC8.
    EXPECT_EQ(RgbAt(large, 999, 699), 0xC8C8C8u);

    // A fade that stops at 50 draws no layer in low detail, so tile and cursor keep their full
    // colours.
    Manager().FadeTo(50, 10, nullptr);
    RunFor(30);
    EXPECT_EQ(Pixel(300, 300), kRed);
    EXPECT_EQ(Pixel(500, 300), kGreen);
}

// The block size is 256 minus the alpha, held between 10 and 200, and a block's level is its mean
// times (200 - size) / 200, rounded down. For alpha 245 the size is 11, so 150 gives 141 and 200
// gives 189. Alphas of 300 and -40 check both limits.
TEST_F(CastPaintTest, MosaicBlocksGrowAndDarkenAsTheAlphaFalls) {
    struct Case {
        int alpha, blockSize;
        uint8_t firstBlock, secondBlock;
    };
    // The first block's corners average 150, because one of them is black; every other corner is 200.
    for (const Case& c : {Case{300, 10, 142, 190}, Case{255, 10, 142, 190}, Case{246, 10, 142, 190},
                          Case{245, 11, 141, 189}, Case{100, 156, 33, 44}, Case{56, 200, 0, 0}, Case{-40, 200, 0, 0}}) {
        Canvas canvas(400, 300, nullptr);
        canvas.Clear(Color(200, 200, 200));
        canvas.FillRect({0, 0, 1, 1}, Color::Black());
        PaintMosaic(canvas, 400, 300, c.alpha);

        const auto gray = [](uint8_t level) { return uint32_t{level} * 0x010101u; };
        // The last pixel of the first block and the first pixels of its right and lower neighbours
        // pin the size down exactly; a block one pixel larger or smaller would fail.
        EXPECT_EQ(RgbAt(canvas, c.blockSize - 1, c.blockSize - 1), gray(c.firstBlock)) << c.alpha;
        EXPECT_EQ(RgbAt(canvas, c.blockSize, 0), gray(c.secondBlock)) << c.alpha;
        EXPECT_EQ(RgbAt(canvas, 0, c.blockSize), gray(c.secondBlock)) << c.alpha;
    }
}

TEST_F(CastPaintTest, BackgroundCanBeMovedDownZoomedAndScrolled) {
    Poster poster(Color::Blue());
    poster.canvas.FillRect({0, 0, 100, 100}, Color::Red());
    // The top 30 rows become a green band and the picture starts below it, so its red square fills
    // rows 30 to 129.
    Stage().SetBackgroundOffset(30, Color::Green());
    Stage().SetBackground(&poster.image);
    const auto column = [&](int x, std::initializer_list<int> rows) {
        std::vector<uint32_t> pixels;
        for (const int y : rows) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    Frame();
    EXPECT_EQ(column(0, {29, 30, 129, 130}), (std::vector{kGreen, kRed, kRed, kBlue}));

    Stage().ZoomBackground(2, 0, 0);
    // The second zoom replaces the first instead of multiplying with it. The point (50, 100) stays
    // in place, so the red square's right edge goes from 100 to 50 + 2 * 50 = 150 and its lower
    // edge stays at 100. The band is not drawn while zoomed.
    Stage().ZoomBackground(2, 50, 100);
    Frame();
    EXPECT_EQ(column(140, {0, 90, 110}), (std::vector{kRed, kRed, kBlue}));
    EXPECT_EQ(Pixel(160, 0), kBlue);

    // A factor of 1 ends the zoom, and the green band is back.
    Stage().ZoomBackground(1, 50, 50);
    Frame();
    EXPECT_EQ(column(0, {29, 30}), (std::vector{kGreen, kRed}));

    App().GetGameSettings()->scrollBackground = 10;
    // At 10 ms a row, the 600 rows take 6000 ms for one round. Two full rounds drop out and 5500
    // ms leave a shift of 550 rows, so the red square starts at row 550 and wraps round to end at
    // row 49.
    Clock::Freeze(2 * 6000 + 5500);
    Manager().RepaintAll();
    Frame(0);
    EXPECT_EQ(column(0, {549, 550, 49, 50}), (std::vector{kBlue, kRed, kRed, kBlue}));
}

// Writes the picture and its registry entry before starting the app, and starts without the
// fixture's usual background so that the stage has none until the test sets one.
class CastBackgroundKeyTest : public CastFixture {
    void SetUp() override {
        WritePng("sky.png", SolidPicture(8, 8, 'C'), PngKind::Rgb);
        WriteFile("cfg/images.cfg", "[images]\nsky=sky.png\n");
        Start({.background = false});
    }
};

TEST_F(CastBackgroundKeyTest, RegistrySheetIsLockedWhileItIsTheBackground) {
    Stage().SetBackground(u"sky");
    // Setting the same key again must not count a second reference, or the sheet would stay locked
    // after the background changes.
    Stage().SetBackground(u"sky");
    Frame();
    EXPECT_EQ(Pixel(7, 7), kCyan);
    EXPECT_EQ(ImageResources::ReferenceCount(u"sky"), 1);

    // An unknown key leaves no background and gives up the old sheet. The zoom and the frame that
    // follow have to cope with a null background.
    Stage().SetBackground(u"unknown");
    Stage().ZoomBackground(2, 0, 0);
    Frame();
    EXPECT_EQ(Stage().GetBackground(), nullptr);
    EXPECT_EQ(ImageResources::ReferenceCount(u"sky"), 0);

    // A second cast takes the sheet and then switches to an image that belongs to the test. The
    // sheet must be unloaded, while the poster on the stack must not be deleted along with the
    // cast.
    auto other = std::make_unique<Cast>(&Manager(), nullptr);
    other->SetBackground(u"sky");
    const Weak<Image> loaded = other->GetBackground();
    Poster poster(Color::Red());
    other->SetBackground(&poster.image);
    other.reset();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ImageResources::ReferenceCount(u"sky"), 0);
}

class CastEmbeddedTest : public CastFixture {
protected:
    // Its answer can be switched in mid-test, so that a cursor can be set up before the app counts
    // as embedded.
    struct HostedGame : Korvane {
        bool IsEmbeddedInQuorlHost() override { return embedded; }
        bool embedded = false;
    };

    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<HostedGame>(); }
    // The cast is valid because CreateApp makes nothing but a HostedGame.
    void Embed() { static_cast<HostedGame&>(App()).embedded = true; }
};

// Once embedded, the stage ignores both a new cursor and the attempt to clear the present one, so
// the first stays visible.
TEST_F(CastEmbeddedTest, TheHostKeepsTheCursorThatTheCastHad) {
    const CursorTile cursor(&Stage(), {10, 10, 10, 10}, kGreen);
    Embed();
    const CursorTile late(&Stage(), {30, 10, 10, 10}, kRed);
    Stage().SetCursor(nullptr);
    EXPECT_EQ(Stage().Size(), 0);
    Frame();
    EXPECT_EQ(Pixel(10, 10), kGreen);
    EXPECT_EQ(Pixel(30, 10), BackgroundPixel(30, 10));
}

/// Its movies are magenta and its stills yellow; one called "broken" does not load.
struct Projector : MoviePlayer {
    Projector() { Install(this); }

    bool IsLoaded() override { return true; }
    bool StartMovie(const std::u16string& name, bool keepLastFrame, int, int) override {
        keeps = keepLastFrame;
        // Sets both flags and the result from one comparison, so a broken movie counts as neither
        // open nor playing.
        return open = playing = name != u"broken";
    }
    void UpdateMovie() override { ++updates; }
    bool IsMoviePlaying() override { return playing; }
    bool KeepsLastFrame() override { return keeps; }
    // Depends on open and not on playing, so the last picture can still be fetched after the movie
    // has ended and before it is destroyed.
    Image* GetMovieImage() override { return open ? &frame.image : nullptr; }
    void DestroyMovie() override { open = playing = false; }
    Image* RenderStill(const std::u16string& name, int) override { return name == u"broken" ? nullptr : &still.image; }

    Poster frame{Color::Magenta()}, still{Color::Yellow()};
    bool open = false, playing = false, keeps = false;
    int updates = 0;
};

TEST_F(CastPaintTest, MovieLevelDecidesWhatIsDrawnOverTheMovie) {
    new Tile(&Stage(), {0, 0, 10, 10}, 1, kRed);
    const CursorTile cursor(&Stage(), {10, 0, 10, 10}, kGreen);
    EXPECT_FALSE(Stage().StartFullScreenFlashMovie(u"intro", FlashLevel::CoversAll, false, 0, 0));

    Projector projector;
    // The three pixels stand for a member, the cursor and bare background. Each further level lets
    // one more layer show over the magenta movie.
    const std::pair<FlashLevel, std::vector<uint32_t>> cases[] = {
        {FlashLevel::CoversAll, {kMagenta, kMagenta, kMagenta}},
        {FlashLevel::UnderCursor, {kMagenta, kGreen, kMagenta}},
        {FlashLevel::UnderMembers, {kRed, kGreen, kMagenta}},
    };
    for (const auto& [level, expected] : cases) {
        ASSERT_TRUE(Stage().StartFullScreenFlashMovie(u"intro", level, true, 0, 0));
        Frame();
        EXPECT_EQ((std::vector{Pixel(0, 0), Pixel(10, 0), Pixel(20, 0)}), expected);
    }
    EXPECT_EQ(projector.updates, 3);

    // A start that fails also ends the movie shown before, so member and background are visible
    // again.
    EXPECT_FALSE(Stage().StartFullScreenFlashMovie(u"broken", FlashLevel::CoversAll, true, 0, 0));
    Frame();
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_NE(Pixel(20, 0), kMagenta);
}

TEST_F(CastPaintTest, StillsAndKeptLastFramesGoIntoTheBackgroundImage) {
    Projector projector;
    Stage().SetBackground(u"intro", 3);
    // A still that cannot be rendered leaves the earlier one in place, hence yellow.
    Stage().SetBackground(u"broken", 3);
    Frame();
    EXPECT_EQ(Pixel(5, 5), kYellow);

    // The run without keeping must come first: it expects the yellow still, which the other run
    // replaces for good with the movie's last frame.
    for (const bool keep : {false, true}) {
        Stage().StartFullScreenFlashMovie(u"intro", FlashLevel::CoversAll, keep, 0, 0);
        Frame();
        // The movie has ended but is still open; the next frame has to notice that and call
        // DestroyMovie, which clears open.
        projector.playing = false;
        Frame();
        EXPECT_FALSE(projector.open);
        EXPECT_EQ(Pixel(5, 5), keep ? kMagenta : kYellow);
    }
}

}  // namespace
}  // namespace Kv::Test
