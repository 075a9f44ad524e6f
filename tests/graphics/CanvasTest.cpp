/*
 * Tests the life of a canvas around its pixels: which format it takes, how files, movies and
 * addresses become pictures, what a failed load leaves behind, how dirty rectangles are kept, and
 * how clipping limits drawing. With no format given, a canvas uses the default one, then the
 * screen's, then 32 bits without alpha, so results depend on whether and when a test opens a
 * screen.
 */
#include <atomic>
#include <thread>

#include "foundation/File.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pointee;

PixelLayout LayoutOf(const Canvas& canvas) {
    return PixelLayout::Of(*canvas.GetSurface()->format);
}

using CanvasTest = ScreenFixture;

TEST_F(CanvasTest, TakesTheGivenFormatThenTheDefaultThenTheScreensThen32Bits) {
    const auto compatible = [](const SDL_PixelFormat* format) {
        return LayoutOf(*std::unique_ptr<Canvas>(Canvas::CreateRGBCompatible(0, 2, 2, format)));
    };
    EXPECT_EQ(compatible(nullptr), kRgb32);
    EXPECT_EQ(LayoutOf(Canvas(2, 2, Canvas::kPerPixelFormat)), kArgb32);

    OpenScreen(16);
    EXPECT_EQ(Canvas::Get32PixelFormat()->BitsPerPixel, 32);
    // Opening a screen also sets the default format, so it is cleared here to reach the step where
    // the screen's own format is used.
    Canvas::SetDefaultPixelFormat(nullptr);
    EXPECT_EQ(compatible(nullptr), kRgb16);

    SurfacePtr model = CreateSurface(1, 1, kArgb32);
    EXPECT_EQ(compatible(model->format), kArgb32);
    Canvas::SetDefaultPixelFormat(model->format);
    EXPECT_EQ(Canvas::GetDefaultPixelFormat(), model->format);
    // Changing and freeing the model shows that the values of the format are kept, though the
    // getter hands back the caller's pointer.
    model->format->Amask = 0;
    model.reset();
    EXPECT_EQ(LayoutOf(Canvas(2, 2, nullptr)), kArgb32) << "the default format outlives its surface";
}

TEST_F(CanvasTest, OnlyInitMakesACanvasValid) {
    EXPECT_TRUE(Canvas(1, 1, nullptr).IsValid());
    const std::unique_ptr<Canvas> made(Canvas::CreateRGBCompatible(0, 3, 2));
    // A canvas from this factory has its size but still answers false, so IsValid() cannot be used
    // to tell whether the factory succeeded.
    EXPECT_FALSE(made->IsValid());
    EXPECT_EQ(made->GetW(), 3);
    EXPECT_EQ(made->GetName(), u"Canvas::CreateRGB");
}

TEST_F(CanvasTest, LoadsPngJpegAndPaletteFilesInEveryFormat) {
    WritePng("rgba.png", {"R.B"});
    WritePng("rgb.png", {"RKB"}, PngKind::Rgb);
    WritePng("palette.png", {"R.B"}, PngKind::Palette);
    WriteJpeg("photo.jpg");
    EXPECT_EQ(Canvas(u"palette.png", nullptr).GetSurface()->format->BitsPerPixel, 8) << "no default format yet";

    for (const int bits : {32, 16}) {
        OpenScreen(bits);
        for (const char16_t* file : {u"rgba.png", u"rgb.png", u"palette.png"}) {
            const Canvas canvas(file, nullptr);
            EXPECT_EQ(LayoutOf(canvas), LayoutOf(*screen));
            EXPECT_EQ(PictureOf(canvas), Picture{"RKB"});
        }
        EXPECT_EQ(PictureOf(Canvas(u"photo.jpg", nullptr), 7, 0, 2, 1), Picture{"RB"});
    }

    EXPECT_EQ(PictureOf(Canvas(u"rgba.png", Canvas::kPerPixelFormat)), Picture{"R.B"});
    EXPECT_EQ(PictureOf(Canvas(u"palette.png", Canvas::kPerPixelFormat)), Picture{"R.B"});
    EXPECT_EQ(LayoutOf(Canvas(u"rgb.png", Canvas::kPerPixelFormat)), kArgb32);
    EXPECT_EQ(PictureOf(Canvas(u"photo.jpg", Canvas::kPerPixelFormat), 7, 7, 2, 1), Picture{"RB"});
}

TEST_F(CanvasTest, AScrambledTwinWinsEvenWhenItIsBroken) {
    WritePng("img/a.png", {"R"});
    std::string twin = EncodePng(MakeSurface({"G"}).get(), PngKind::Rgba);
    Scramble(twin);
    WriteFile("img/a.pnge", twin);

    // The constructor trims the name, accepts a backslash and prefers the .pnge twin, while
    // LoadImg() opens the name exactly as given: it finds the plain file and fails on the leading
    // space.
    EXPECT_EQ(PictureOf(Canvas(u" img\\a.png ", nullptr)), Picture{"G"});
    EXPECT_EQ(PictureOf(*std::unique_ptr<Canvas>(Canvas::LoadImg(u"img/a.png"))), Picture{"R"});
    EXPECT_EQ(Canvas::LoadImg(u" img/a.png"), nullptr);

    // A twin that does not decode ends the load with null; the good a.png beside it is not tried.
    WriteFile("img/a.pnge", "rubbish");
    EXPECT_EQ(Canvas::LoadImgToSurface(u"img/a.png"), nullptr);
}

TEST_F(CanvasTest, MoviesAndAddressesGoToTheApplicationFirst) {
    struct Loader : GraphicsHost {
        SDL_Surface* RenderMovieSurface(const std::u16string& path, const Origin&) override {
            return Answer(path, "Y");
        }
        SDL_Surface* LoadURIAsSDLSurface(const std::u16string& path) override { return Answer(path, "C"); }
        SDL_Surface* Answer(const std::u16string& path, const char* pixel) {
            asked.push_back(path);
            return path.ends_with(u"png") ? nullptr : MakeSurface({pixel}).release();
        }
        std::vector<std::u16string> asked;
    } loader;
    InstallGraphicsHost(&loader);
    WritePng("renderswf:/a.png", {"R"});
    WritePng("a.png", {"B"});

    EXPECT_EQ(PictureOf(Canvas(u" renderswf://a.swf", nullptr)), Picture{"Y"});
    EXPECT_EQ(PictureOf(Canvas(u"pak://a", nullptr)), Picture{"C"});
    EXPECT_EQ(PictureOf(Canvas(u"renderswf://a.png", nullptr)), Picture{"R"});
    EXPECT_EQ(PictureOf(Canvas(u"a.png", nullptr)), Picture{"B"});
    EXPECT_THAT(loader.asked, ElementsAre(u" renderswf://a.swf", u"pak://a", u"renderswf://a.png"));
}

TEST_F(CanvasTest, AFailedLoadIsLoggedAndLeavesACanvasThatIsSafeToUse) {
    OpenLog();
    OpenScreen();
    WriteFile("broken.png", "\x89PNG\r\n\x1A\n and no more");
    EXPECT_EQ(Canvas::LoadImgCompatible(u"missing.png", screen->GetSurface()->format), nullptr);
    Canvas empty(u"broken.png", nullptr);
    EXPECT_THAT(ReadLog(), HasSubstr("Surface is null!! missing.png"));
    EXPECT_THAT(ReadLog(), HasSubstr("Surface is null!! broken.png"));
    EXPECT_FALSE(empty.IsValid());

    Color color = Color::Red();
    const Rectangle rect(0, 0, 2, 2);
    empty.SetClipRect(rect);
    empty.SetPixel(0, 0, color);
    empty.DrawRect(rect, color);
    empty.UseTransparency(true, true);
    empty.SetRLE(true, nullptr);
    empty.SetAlpha(7);
    empty.CopyFrame(rect.SdlRect(), screen.get(), true, false);
    screen->CopyFrame(rect.SdlRect(), &empty, false, false);
    empty.CopyFrameInto(rect.SdlRect(), screen.get(), 0, 0);
    empty.SetPerPixelAlpha(9);
    Canvas::TransformPerPixelAlpha(&empty);
    empty.DumpSurface(rect.SdlRect(), empty.GetSurface());
    empty.Lock();
    empty.Unlock();
    empty.AddDirtyRect(0, 0, 2, 2, true);
    EXPECT_EQ(empty.DirtyRectCount(), 0);
    // A null entry in the list must be passed over by UpdateRects() and still be cleared.
    empty.GetDirtyRects().push_back(nullptr);
    empty.UpdateRects();
    EXPECT_EQ(empty.DirtyRectCount(), 0);
    EXPECT_EQ(empty.GetPixel(0, 0), Color::Black());
    EXPECT_EQ(empty.MatchColor(color), Color::Red());
    EXPECT_EQ(empty.GetColorKey(), Color::Black());
    // Each call must give false or null for the next one in the chain to run, so one expectation
    // covers them all.
    EXPECT_FALSE(empty.Clear(color) || empty.FillRect(rect, color) || empty.Flip() || empty.ClearColorKey());
    EXPECT_FALSE(empty.SetColorKey(color, true) || empty.HasColorKey() || empty.HasRLE());
    EXPECT_FALSE(empty.Blit(*screen, 0, 0) || screen->Blit(rect, empty, rect) || screen->RawBlit(rect, empty, rect));
    EXPECT_FALSE(empty.RawBlit(screen->GetSurface(), empty.GetSurface(), 0, 0));
    EXPECT_FALSE(empty.CreateDropShadow(color, 9) || empty.CreateDropShadow16(color, 9) || empty.GetDropShadow());
    EXPECT_FALSE(empty.SuperZoomSurface(9, 1, 1, true) || empty.Get32Surface());
}

TEST_F(CanvasTest, ThreadsLoadWhileTheModeSwitches) {
    WritePng("a.png", {"RG"});
    OpenScreen();
    std::atomic<int> loading = 2;
    const auto load = [&] {
        for (int i = 0; i < 100; ++i) EXPECT_EQ(PictureOf(Canvas(u"a.png", nullptr)), Picture{"RG"});
        --loading;
    };
    const std::jthread first(load);
    const std::jthread second(load);
    // 48 - bits switches between 16 and 32. The switch replaces the screen that loading canvases
    // take their format from, hence the lock around it; at both depths the picture reads back as
    // RG.
    for (int bits = 16; loading > 0; bits = 48 - bits) {
        Canvas::LockAll();
        OpenScreen(bits, 8, 8);
        Canvas::UnlockAll();
        std::this_thread::yield();
    }
}

TEST_F(CanvasTest, DirtyRectanglesAreClippedAndMergedWithTheLastOnly) {
    Rectangle::SetScreenWH(50, 50);
    Canvas canvas(100, 100, nullptr);
    canvas.AddDirtyRect(-5, -5, 10, 10, false);
    Rectangle touching(5, 0, 5, 2);
    // The first rectangle was clipped to (0, 0, 5, 5); this one touches it, so the two merge into
    // (0, 0, 10, 5) and no entry is added.
    EXPECT_FALSE(canvas.AddDirtyRect(&touching, false));
    canvas.AddDirtyRect(-20, 0, 10, 10, true);
    // Dropped, being on the canvas but right of the 50-pixel screen. The next one is kept because
    // its last argument is true, and is cut to 5x5 at the canvas edge.
    canvas.AddDirtyRect(60, 0, 5, 5, false);
    canvas.AddDirtyRect(95, 95, 10, 10, true);
    // Lies inside the first entry but is compared with the last one alone, so it becomes an entry
    // of its own.
    canvas.AddDirtyRect(0, 0, 2, 2, false);
    canvas.EnableOffscreenDirtyRects(true);
    canvas.AddDirtyRect(70, 0, 5, 5, false);
    EXPECT_THAT(canvas.GetDirtyRects(), ElementsAre(Pointee(Rectangle(0, 0, 10, 5)), Pointee(Rectangle(95, 95, 5, 5)),
                                                    Pointee(Rectangle(0, 0, 2, 2)), Pointee(Rectangle(70, 0, 5, 5))));

    Rectangle lookalike(0, 0, 2, 2);
    // Removal goes by address: an equal rectangle at another address takes nothing out.
    canvas.ClearDirtyRect(&lookalike, true);
    canvas.ClearDirtyRect(canvas.GetDirtyRects()[1], true);
    EXPECT_EQ(canvas.DirtyRectCount(), 3);

    canvas.GetDirtyRects().push_back(nullptr);
    // The merge looks at the last entry, which is null here, and must add a new one instead.
    canvas.AddDirtyRect(0, 0, 1, 1, true);
    EXPECT_EQ(canvas.DirtyRectCount(), 5);
    canvas.SetSurface(canvas.GetSurface());
    EXPECT_EQ(canvas.DirtyRectCount(), 0);
}

TEST_F(CanvasTest, OverridesSeeTheInnerCallsAndTheClampedRectangles) {
    struct Spy : Canvas {
        using Canvas::AddDirtyRect;
        using Canvas::Canvas;
        bool AddDirtyRect(Rectangle* rect, bool) override {
            _dirtyRects.push_back(rect);
            return true;
        }
        // Does nothing, so the list survives UpdateRects(), which clears it through this virtual
        // call.
        void ClearDirtyRects() override {}
    } canvas(100, 100, nullptr);

    canvas.AddDirtyRect(150, 10, 5, 5, false);
    canvas.AddDirtyRect(-10, 90, 50, 20, false);
    canvas.UpdateRects();
    // The override sees the rectangles after clamping: x = 150 becomes 99 with a width of 1, and a
    // height of 20 at y = 90 is cut to 10.
    EXPECT_THAT(canvas.GetDirtyRects(),
                ElementsAre(Pointee(Rectangle(99, 10, 1, 5)), Pointee(Rectangle(0, 90, 50, 10))));
}

TEST_F(CanvasTest, FillsAndBlitsAreClippedButOutlinesAreNot) {
    for (const int bits : {16, 32}) {
        Canvas& canvas = OpenScreen(bits, 6, 4);
        {
            const Rectangle clip(1, 1, 4, 2);
            const ScopedClip scope(canvas, &clip);
            EXPECT_TRUE(canvas.Clear(Color::Blue()));
            // One pixel of this lies in the clip, (1, 1), and it is solid red despite the alpha of
            // 0.
            EXPECT_TRUE(canvas.FillRect({0, 0, 2, 2}, Color(255, 0, 0, 0)));
            EXPECT_TRUE(canvas.Blit({2, 2, 0, 0}, *MakeCanvas({"WG.", "WGG"}), {1, 0, 2, 2}));
            // The outline ignores the clip and is cut by the surface alone: its left side is
            // column 4 from row 0 on, and its bottom reaches column 5 in row 2.
            canvas.DrawRect({4, -1, 4, 4}, Color::Yellow());
        }
        canvas.SetPixel(0, 3, Color::Cyan());
        canvas.SetPixel(6, 0, Color::Cyan());
        EXPECT_EQ(PictureOf(canvas), (Picture{"KKKKYK", "KRBBYK", "KBGBYY", "CKKKKK"})) << bits;
        EXPECT_EQ(canvas.GetClipRect(), Rectangle(0, 0, 6, 4));
    }
}

TEST_F(CanvasTest, MatchColorChangesTheCallersColourToOneTheCanvasHolds) {
    const auto canvas = MakeCanvas({"K"}, kRgb16);
    Color color(7, 3, 255, 40);
    // The 16-bit format keeps 5, 6 and 5 bits: 7 >> 3 and 3 >> 2 are 0, 255 stays 255, and the
    // alpha of 40 is passed through.
    EXPECT_EQ(canvas->MatchColor(color), Color(0, 0, 255, 40));
    EXPECT_EQ(color, Color(0, 0, 255, 40));
}

}  // namespace
}  // namespace Kv::Test
