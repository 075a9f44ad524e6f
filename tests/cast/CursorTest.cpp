/*
 * Builds a mouse cursor from a splash configuration and small generated images, moves the pointer
 * and checks the pixels and rectangles that result. CreateCursor writes the files, has the
 * application make the cursor and returns it; the tests then choose a kind with SetCursor, draw a
 * frame and move the pointer. The last two tests leave the images out and check what is drawn and
 * what is logged.
 */
#include "cast/CastMemberCursor.h"
#include "cast/SpriteFixture.h"
#include "shell/ConfigFileSplash.h"

namespace Kv::Test {
namespace {

class CursorTest : public SpriteFixture {
protected:
    /// A red arrow, a hand that alternates green and blue, and a yellow wait cursor, each with a hole at its top left.
    CastMemberCursor& CreateCursor(bool perPixel = false) {
        const auto write = [&](const std::string& file, const std::string& colors) {
            Picture strip(10);
            for (int y = 0; y < 10; ++y) {
                // Each letter adds a frame 10 pixels wide, so "GB" makes a strip of 20. In the top
                // two rows the first 2 pixels of each frame are the hole: clear in a per-pixel
                // image, the color M otherwise.
                for (const char color : colors)
                    strip[y] += std::string(y < 2 ? 2 : 0, perPixel ? '.' : 'M') + std::string(y < 2 ? 8 : 10, color);
            }
            WritePng(file, strip, perPixel ? PngKind::Rgba : PngKind::Rgb);
        };
        write("arrow.png", "R");
        write("hand.png", "GB");
        write("wait.png", "Y");
        WriteFile("cfg/splash.cfg", "[background]\ncursorsuseperpixelalpha=" + std::to_string(perPixel) +
                                        "\n[arrowcursor]\nimg=arrow.png\nframes=1\nhotspot=4,6\n"
                                        "[handcursor]\nimg=hand.png\nframes=2\nloopspeed=250\nloopdelay=1000\n"
                                        "[waitcursor]\nimg=wait.png\nframes=1\n");
        // The splash configuration is gone when this function returns, while the cursor goes on
        // being used by the test.
        ConfigFileSplash splash(u"cfg/splash.cfg");
        App().CreateCursors(&splash, &Stage());
        Frame();
        return *App().GetCursor();
    }
};

TEST_F(CursorTest, ItFollowsThePointerOverEverythingAndLeavesNoTrail) {
    CastMemberCursor& cursor = CreateCursor();
    // The cursor has to be drawn over a sprite with priority -500, although its own priority stays
    // at -99 whatever it is given and the stage does not list it.
    Sprite(u"strip", 95, 95).SetPriority(-500, true);
    cursor.SetPriority(5, true);
    EXPECT_EQ(cursor.GetPriority(), -99);
    EXPECT_FALSE(Stage().Contains(&cursor));

    cursor.SetCursor(CastMemberCursor::Wait);
    Frame();
    MovePointer(100, 100);
    EXPECT_EQ(Pixel(105, 105), kYellow);

    cursor.SetCursor(CastMemberCursor::Arrow);
    Frame();
    for (const int x : {200, 230, 210}) {
        MovePointer(x, 200);
        EXPECT_TRUE(MatchesFullRepaint());
    }
    // With the pointer at 210,200 and the hot spot 4,6 the image starts at 206,194. That corner is
    // the hole, 2 pixels wide, so red begins at 208.
    EXPECT_TRUE(ShowsBackground(206, 194));
    EXPECT_EQ(Pixel(208, 194), kRed);
    EXPECT_THAT(Pixel(218, 206), IsBlended(kBlack, 48, 218, 206));
    EXPECT_FALSE(ShowsBackground(218, 206));
    // Without "cursorshadow" the shadow lies 4, 4 from the image.
    EXPECT_THAT(Pixel(219, 207), IsBlended(kBlack, 48, 219, 207));
    EXPECT_TRUE(ShowsBackground(220, 207));
    EXPECT_TRUE(ShowsBackground(219, 208));
}

TEST_F(CursorTest, APerPixelCursorHasNoShadow) {
    CreateCursor(true);
    MovePointer(210, 200);
    EXPECT_THAT(Pixel(208, 194), IsNearColor(kRed));
    EXPECT_TRUE(ShowsBackground(206, 194));
    // Here the same pixel that is shadowed under a color-keyed cursor stays bare.
    EXPECT_TRUE(ShowsBackground(218, 206));
}

TEST_F(CursorTest, AKindAnimatesWithItsOwnTimesAndKeepsItsTransparency) {
    CreateCursor().SetCursor(CastMemberCursor::Hand);
    Frame();
    MovePointer(200, 200);
    EXPECT_TRUE(ShowsBackground(200, 200));

    // The times add up to 200, 300, 550, 1650 and 1850. Blue follows green at 250, and green
    // returns at 500. The loop delay of 1000 then holds green on top of its usual 250, so blue
    // comes back only at 1750.
    const std::pair<int, uint32_t> steps[] = {{200, kGreen}, {100, kBlue}, {250, kGreen}, {1100, kGreen}, {200, kBlue}};
    for (const auto& [ms, color] : steps) {
        RunFor(ms);
        EXPECT_EQ(Pixel(205, 205), color);
    }
}

TEST_F(CursorTest, AnUnknownKindIsTheArrowAndTheCustomImageStaysTheCallers) {
    CastMemberCursor& cursor = CreateCursor();
    for (const int kind : {0, 4, 5}) {
        cursor.SetCursor(kind);
        EXPECT_EQ(cursor.GetCursor(), CastMemberCursor::Arrow);
    }

    Image custom(u"single", false);
    // The image is a local of the test and the cursor only borrows it.
    cursor.InitCustomCursor(&custom, {10, 10}, 0);
    cursor.SetCursor(CastMemberCursor::Custom);
    Frame();
    MovePointer(200, 200);
    // The hot spot 10,10 puts the corner of the 20 by 20 image at 190,190, so 209,209 is its last
    // pixel.
    EXPECT_EQ(cursor.GetRect(), Rectangle(190, 190, 20, 20));
    EXPECT_EQ(Pixel(209, 209), kRed);
    // Deleted before custom goes out of scope. If the cursor freed the image as its own, it would
    // be destroyed twice.
    delete &cursor;
    Frame();
    EXPECT_TRUE(ShowsBackground(209, 209));
}

TEST_F(CursorTest, TheScaledHotSpotStaysOnThePointerInsideTheLimits) {
    CastMemberCursor& cursor = CreateCursor();
    cursor.SetScale(2, 2);
    cursor.SetCursor(CastMemberCursor::Arrow);
    Frame();
    const auto cornerAfter = [&](int x, int y) {
        cursor.Move(x, y, true);
        return cursor.GetScaledRect();
    };
    // The scale applies to the hot spot as well: 4,6 becomes 8,12, so the corner lies at 92,88 and
    // the image measures 20 by 20.
    EXPECT_EQ(cornerAfter(100, 100), Rectangle(92, 88, 20, 20));
    // The corner would be at -5,-9 but is held at 0,0, even before any rectangle is set.
    EXPECT_EQ(cornerAfter(3, 3), Rectangle(0, 0, 20, 20));

    const SDL_Rect screen{0, 0, 800, 600};
    cursor.SetCursorRect(&screen);
    // Unlimited, the corner would be at 892,688. At 784,576 the hot spot lies at 792,588, inside
    // the rectangle.
    EXPECT_EQ(cornerAfter(900, 700), Rectangle(784, 576, 20, 20));
    EXPECT_EQ(cornerAfter(-5, 700), Rectangle(0, 576, 20, 20));
    // Null lifts the limit at the right and bottom again.
    cursor.SetCursorRect(nullptr);
    EXPECT_EQ(cornerAfter(900, 700), Rectangle(892, 688, 20, 20));
}

TEST_F(CursorTest, MissingImagesGiveACursorThatDrawsNothing) {
    ConfigFileSplash splash(u"cfg/splash.cfg");
    App().CreateCursors(&splash, &Stage());
    App().GetCursor()->SetCursor(CastMemberCursor::Hand);
    MovePointer(50, 50);
    EXPECT_TRUE(ShowsBackground(50, 50));
    // The position still follows the pointer when there is nothing to draw.
    EXPECT_EQ(App().GetCursor()->GetPointerPosition(), KvPoint(50, 50));
}

TEST_F(CursorTest, EachCursorImageThatDoesNotLoadIsNamedInTheSplashFile) {
    OpenLog();
    for (const std::string perPixel : {"0", "1"}) {
        WriteFile("cfg/splash.cfg",
                  "[background]\ncursorsuseperpixelalpha=" + perPixel +
                      "\n[arrowcursor]\nimg=arrow.png\nframes=1\n[handcursor]\nimg=hand.png\nframes=2\n"
                      "[waitcursor]\nimg=wait.png\nframes=1\n");
        ConfigFileSplash splash(u"cfg/splash.cfg");
        App().CreateCursors(&splash, &Stage());
        // Each round makes its cursor anew, so both ways of loading, with and without per-pixel
        // alpha, have to name the missing files.
        delete App().GetCursor();
    }

    const std::string log = ReadLog();
    for (const std::string kind : {"arrow", "hand", "wait"}) {
        const std::string line = Cat("Surface is null!! ", kind, ".png (tried ", (GameDir() / (kind + ".png")).string(),
                                     "; named in cfg/splash.cfg, section [", kind, "cursor], key \"img\")");
        // Once in each of the two rounds; with three kinds that makes the six lines counted below.
        EXPECT_EQ(Occurrences(log, line), 2) << line;
    }
    EXPECT_EQ(Occurrences(log, "Surface is null!!"), 6);
}

}  // namespace
}  // namespace Kv::Test
