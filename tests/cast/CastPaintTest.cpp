#include <memory>

#include "app/ConfigFileGame.h"
#include "cast/CastFixture.h"
#include "cast/MoviePlayer.h"
#include "graphics/Image.h"
#include "graphics/ImageResources.h"
#include "graphics/transitions/ScreenTransition.h"

namespace Kv::Test {
namespace {

/// A screen-sized picture in one colour.
struct Poster {
    explicit Poster(const Color& color) { canvas.Clear(color); }

    Canvas canvas{800, 600, nullptr};
    Image image{&canvas};
};

using CastPaintTest = CastFixture;

TEST_F(CastPaintTest, OffScreenRectanglesAreRefusedAndTheOthersLiveForTwoFrames) {
    Stage().ClearDirtyRects(true);
    Rectangle offScreen(800, 0, 10, 10);
    EXPECT_FALSE(Stage().AddDirtyRect(&offScreen, false));
    EXPECT_FALSE(Stage().AddDirtyRect(nullptr, true));
    EXPECT_TRUE(Stage().AddDirtyRect(new Rectangle(offScreen), true));
    Stage().ClearDirtyRects(false);

    Manager().EnableOffscreenDirtyRects(true);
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
    Manager().SetPixel(305, 305, Color::Green());

    mover->MoveRel(30, 0);
    RunFor(50);
    EXPECT_EQ(Pixel(100, 100), BackgroundPixel(100, 100));
    EXPECT_EQ(Pixel(130, 100), kRed);
    EXPECT_EQ(Pixel(305, 305), kGreen);
    EXPECT_FALSE(MatchesFullRepaint());

    Rectangle touching(320, 300, 5, 5), overlapping(319, 300, 5, 5);
    EXPECT_EQ(Stage().MarkMoreDirty(&touching), 0);
    EXPECT_EQ(Stage().MarkMoreDirty(&overlapping), 1);
    EXPECT_EQ(Stage().MarkMoreDirty(&overlapping), 0);
}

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

    inFront->SetPriority(5, false);
    Frame();
    EXPECT_THAT(Pixel(10, 0), IsNearColor(0x80007F, 2));

    Stage().AdjustAlpha(300);
    Frame();
    EXPECT_EQ(Pixel(0, 0), kRed);
}

TEST_F(CastPaintTest, TransitionIsDrawnInPlaceOfTheFadeLayerWhateverLiesInFront) {
    struct Flood : ScreenTransition {
        using ScreenTransition::ScreenTransition;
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
    flood.screen = &Manager();
    flood.Start();
    RunFor(30);
    EXPECT_EQ(flood.firstPicture, (std::vector{kRed, BackgroundPixel(10, 0)}));
    EXPECT_EQ(Pixel(0, 0), kCyan);
    EXPECT_EQ(Pixel(10, 0), kRed);
    EXPECT_EQ(flood.cycles, 3);

    delete inFront;
    Frame();
    EXPECT_EQ(Pixel(10, 0), kCyan);
}

TEST_F(CastPaintTest, InLowDetailAFullFadeIsAMosaicAndAPartialOneShowsNothing) {
    Poster poster(Color(200, 200, 200));
    poster.canvas.FillRect({0, 0, 1, 1}, Color::Black());
    Stage().SetBackground(&poster.image);
    new Tile(&Stage(), {300, 300, 10, 10}, 1, kRed);
    new Tile(&Stage(), {400, 300, 10, 10}, -3, kRed);
    const CursorTile cursor(&Stage(), {500, 300, 10, 10}, kGreen);
    App().SetHighDetail(false);

    Manager().FadeOut(255, nullptr);
    Frame(155);
    ASSERT_EQ(Manager().GetMasterAlpha(), 100);
    SaveScreen("mosaic");
    // Blocks of 156 pixels at 44/200 of their corners' mean.
    EXPECT_EQ(Pixel(155, 155), 0x212121u);
    for (const int x : {156, 300, 500, 799}) EXPECT_EQ(Pixel(x, 300), 0x2C2C2Cu) << x;
    EXPECT_EQ(Pixel(400, 300), kRed);

    Canvas small(20, 20, nullptr);
    EXPECT_TRUE(Stage().FadeSpecial(&small));

    Manager().FadeTo(50, 10, nullptr);
    RunFor(30);
    EXPECT_EQ(Pixel(300, 300), kRed);
    EXPECT_EQ(Pixel(500, 300), kGreen);
}

TEST_F(CastPaintTest, BackgroundCanBeMovedDownZoomedAndScrolled) {
    Poster poster(Color::Blue());
    poster.canvas.FillRect({0, 0, 100, 100}, Color::Red());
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
    Stage().ZoomBackground(2, 50, 100);
    Frame();
    EXPECT_EQ(column(140, {0, 90, 110}), (std::vector{kRed, kRed, kBlue}));
    EXPECT_EQ(Pixel(160, 0), kBlue);

    Stage().ZoomBackground(1, 50, 50);
    Frame();
    EXPECT_EQ(column(0, {29, 30}), (std::vector{kGreen, kRed}));

    App().GetGameSettings()->scrollBackground = 10;
    Clock::Freeze(2 * 6000 + 5500);
    Manager().RepaintAll();
    Frame(0);
    EXPECT_EQ(column(0, {549, 550, 49, 50}), (std::vector{kBlue, kRed, kRed, kBlue}));
}

class CastBackgroundKeyTest : public CastFixture {
    void SetUp() override {
        WritePng("sky.png", SolidPicture(8, 8, 'C'), PngKind::Rgb);
        WriteFile("cfg/images.cfg", "[images]\nsky=sky.png\n");
        Start({.background = false});
    }
};

TEST_F(CastBackgroundKeyTest, RegistrySheetIsLockedWhileItIsTheBackground) {
    Stage().SetBackground(u"sky");
    Stage().SetBackground(u"sky");
    Frame();
    EXPECT_EQ(Pixel(7, 7), kCyan);
    EXPECT_EQ(ImageResources::ReferenceCount(u"sky"), 1);

    Stage().SetBackground(u"unknown");
    Stage().ZoomBackground(2, 0, 0);
    Frame();
    EXPECT_EQ(Stage().GetBackground(), nullptr);
    EXPECT_EQ(ImageResources::ReferenceCount(u"sky"), 0);

    auto other = std::make_unique<Cast>(&Manager(), nullptr);
    other->SetBackground(u"sky");
    const Weak<Image> loaded = other->GetBackground();
    Poster poster(Color::Red());
    other->SetBackground(&poster.image);
    other.reset();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ImageResources::ReferenceCount(u"sky"), 0);
}

/// Its movies are magenta and its stills yellow; one called "broken" does not load.
struct Projector : MoviePlayer {
    Projector() { Install(this); }

    bool IsLoaded() override { return true; }
    bool StartMovie(const std::u16string& name, bool keepLastFrame, int, int) override {
        keeps = keepLastFrame;
        return open = playing = name != u"broken";
    }
    void UpdateMovie() override { ++updates; }
    bool IsMoviePlaying() override { return playing; }
    bool KeepsLastFrame() override { return keeps; }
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

    EXPECT_FALSE(Stage().StartFullScreenFlashMovie(u"broken", FlashLevel::CoversAll, true, 0, 0));
    Frame();
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_NE(Pixel(20, 0), kMagenta);
}

TEST_F(CastPaintTest, StillsAndKeptLastFramesGoIntoTheBackgroundImage) {
    Projector projector;
    Stage().SetBackground(u"intro", 3);
    Stage().SetBackground(u"broken", 3);
    Frame();
    EXPECT_EQ(Pixel(5, 5), kYellow);

    for (const bool keep : {false, true}) {
        Stage().StartFullScreenFlashMovie(u"intro", FlashLevel::CoversAll, keep, 0, 0);
        Frame();
        projector.playing = false;
        Frame();
        EXPECT_FALSE(projector.open);
        EXPECT_EQ(Pixel(5, 5), keep ? kMagenta : kYellow);
    }
}

}  // namespace
}  // namespace Kv::Test
