/*
 * Checks how an image draws, masks, mirrors, fades and selects the frames of a sheet, and how a
 * set deletes its images. The image tests run in four modes, and where pre-cut and on-demand
 * frames behave differently, host.preCutFrames picks the expected result. Drawn blits onto cyan,
 * so a C in its picture marks a pixel the image left alone. Weak pointers turn null when their
 * object dies and so show when a deletion happens.
 */
#include "graphics/Image.h"

#include "graphics/ImageSet.h"
#include "graphics/SheetFixture.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ImageTest = SheetFixture;
INSTANTIATE_TEST_SUITE_P(, ImageTest, SheetFixture::Modes(), SheetFixture::ModeName);

// The letter at [0][1] tells the frames apart: R G B in the upper row of the sheet, Y W K in the
// lower. Seven steps over six frames pass the wrap, and a step that returned false would end its
// loop and shorten the string.
TEST_P(ImageTest, StepsThroughTheFramesRowByRowAndWraps) {
    const auto sheet = NewSheet();
    for (const bool ownCanvas : {false, true}) {
        Image image(sheet.get(), 0, 0, false, ownCanvas);
        std::string forwards;
        std::string backwards;
        for (int i = 0; i < 7 && image.NextFrame(); ++i) forwards += Drawn(image)[0][1];
        for (int i = 0; i < 7 && image.PrevFrame(); ++i) backwards += Drawn(image)[0][1];
        EXPECT_EQ(forwards, "GBYWKRG");
        EXPECT_EQ(backwards, "RKWYBGR");

        EXPECT_TRUE(image.SetFrame(9, 1));
        EXPECT_TRUE(image.IsCurrentFrame(0, 1));
        EXPECT_EQ(Drawn(image), (Picture{"MY", "RR"}));
    }
}

// Pre-cut images of the same frame share one canvas, so mirroring one of them must move it to a
// canvas of its own. Frame MG over WK draws as CG over WK, and the keyed pixel stays transparent
// wherever mirroring takes it.
TEST_P(ImageTest, MirroringKeepsTheKeyAndLeavesOtherImagesAlone) {
    const auto sheet = NewSheet();
    Image image(sheet.get(), 1, 0, false, false);
    image.UseTransparency(true, true);
    Image other(&image);
    other.UseTransparency(Color::Magenta(), false);
    EXPECT_EQ(image.GetCanvas() == other.GetCanvas(), host.preCutFrames);
    EXPECT_EQ(Drawn(image), (Picture{"CG", "WK"}));

    image.MirrorHorizontal(true);
    EXPECT_EQ(Drawn(image), (Picture{"GC", "KW"}));
    image.MirrorVertical(true);
    EXPECT_EQ(Drawn(image), (Picture{"KW", "GC"}));
    EXPECT_EQ(Drawn(other), (Picture{"CG", "WK"}));

    // Pre-cut, the next frame MB over WK comes out mirrored both ways, as KW over BC. On demand,
    // the new frame replaces the mirrored pixels and shows unmirrored.
    image.NextFrame();
    EXPECT_EQ(Drawn(image), (host.preCutFrames ? Picture{"KW", "BC"} : Picture{"CB", "WK"}));
    image.MirrorHorizontal(false);
    image.MirrorVertical(false);
    other.NextFrame();
    EXPECT_EQ(Drawn(image), (Picture{"CB", "WK"}));
    EXPECT_EQ(image.GetCanvas() == other.GetCanvas(), host.preCutFrames);
}

// An image of a whole file uses the resource itself as its canvas, so the mirrored picture has to
// go to a separate one.
TEST_P(ImageTest, MirroringAWholePictureNeverChangesTheSheet) {
    WritePng("one.png", {"MRG"});
    Image image(u"one.png", nullptr);
    image.UseTransparency(true, true);
    EXPECT_EQ(Drawn(image), Picture{"CRG"});
    EXPECT_FALSE(image.SetFrame(0, 0));
    EXPECT_EQ(image.GetCanvas(), image.GetImageResource());

    image.MirrorHorizontal(true);
    EXPECT_EQ(Drawn(image), Picture{"GRC"});
    EXPECT_EQ(PictureOf(*image.GetImageResource()), Picture{"MRG"});

    image.MirrorHorizontal(false);
    EXPECT_EQ(Drawn(image), Picture{"CRG"});
}

// Here a frame is selected by copying its pixels over the left end of the canvas. MRGMBY divided
// by three gives MR, GM and BY, and choosing GM turns the canvas into GMGMBY. That overwrites MR,
// so the first frame must be kept elsewhere for SetFrame(0, 0) to bring it back.
TEST_P(ImageTest, SelectingAfterSetFramesKeepsTheFirstFrame) {
    WritePng("strip.png", {"MRGMBY"});
    for (SDL_PixelFormat* format : {static_cast<SDL_PixelFormat*>(nullptr), Canvas::kPerPixelFormat}) {
        Image image(u"strip.png", format);
        image.UseTransparency(true, false);
        image.SetFrames(3, 1);
        EXPECT_EQ(image.GetFrameW(), 2);
        EXPECT_EQ(image.GetFrameH(), 1);
        const auto shown = [&] { return PictureOf(*image.GetCanvas())[0]; };

        EXPECT_TRUE(image.NextFrame());
        EXPECT_EQ(shown(), "GMGMBY");
        EXPECT_TRUE(image.SetFrame(0, 0));
        EXPECT_EQ(shown(), "MRGMBY");
        EXPECT_TRUE(image.GetCanvas()->HasColorKey());
    }
}

TEST_P(ImageTest, ImagesSurviveANewDivisionOfTheirSheet) {
    const auto sheet = NewSheet(Canvas::kPerPixelFormat);
    Image image(sheet.get(), 2, 0, false, false);
    Image other(sheet.get(), 2, 0, false, false);

    image.SetFrames(1, 1);
    EXPECT_TRUE(image.SetFrame(0, 0));

    EXPECT_EQ(Drawn(image), (Picture{"MR", "WK"}));
    EXPECT_EQ(Drawn(other), (Picture{"MB", "WK"}));
}

TEST_P(ImageTest, PerPixelAlphaFadesFromTheSheetAndFollowsTheFrames) {
    WritePng("glow.png", {"R.G."});
    ImageResource sheet(u"glow.png", 2, 1, Canvas::kPerPixelFormat, true, false);
    Image image(&sheet, 0, 0, false, false);
    Image other(&sheet, 1, 0, false, false);
    const auto alphaOf = [](Image& of, int x) { return AlphaAt(of.GetCanvas()->GetSurface(), x, 0); };

    // Alpha is worked out from the sheet's own pixels: 128 after 10 has to give 128, where fading
    // the faded pixels would give about 10 * 128 / 255 = 5. The value carries over to the next
    // frame, and the other image on that frame keeps 255.
    image.SetAlpha(10);
    image.SetAlpha(128);
    image.NextFrame();
    EXPECT_EQ(alphaOf(image, 0), 128);
    EXPECT_EQ(alphaOf(image, 1), 0);
    EXPECT_EQ(alphaOf(other, 0), 255);
    image.SetAlpha(255);
    EXPECT_EQ(Drawn(image), Picture{"GC"});

    Image divided(u"glow.png", Canvas::kPerPixelFormat);
    divided.SetFrames(2, 1);
    divided.SetAlpha(10);
    divided.SetAlpha(128);
    EXPECT_EQ(alphaOf(divided, 2), 128);
}

TEST_P(ImageTest, SurfaceAlphaBlendsAPlainImageMirroredOrNot) {
    screen->Clear(Color::Black());
    WritePng("one.png", {"RW"});
    Image image(u"one.png", nullptr);
    image.SetAlpha(128);
    image.Blit(screen.get(), 0, 0);
    image.MirrorHorizontal(true);
    image.Blit(screen.get(), 0, 1);

    EXPECT_THAT(RgbAt(*screen, 0, 0), IsNearColor(0x800000));
    EXPECT_THAT(RgbAt(*screen, 1, 1), IsNearColor(0x800000));
}

TEST_P(ImageTest, AViewOfACanvasDrawsItsRectangle) {
    const auto canvas = MakeCanvas({"RMG"}, kRgb32);
    Image view(canvas.get(), Rectangle(1, 0, 2, 1));
    view.UseTransparency(Color::Magenta(), false);
    screen->Clear(Color::Cyan());

    // The view covers MG of the canvas RMG, and Blit skips the keyed magenta. RawBlit ignores the
    // key; onto a canvas it keeps to the rectangle, but onto a surface it draws the whole RMG.
    // BlitInto draws the view's whole canvas with the key applied, hence R, a gap and G.
    view.Blit(screen.get(), 1, 0);
    view.Blit(screen->GetSurface(), 1, 1);
    view.RawBlit(screen.get(), 1, 2);
    view.RawBlit(screen->GetSurface(), 1, 3);
    Image(screen.get()).BlitInto(&view, 1, 4);

    EXPECT_EQ(PictureOf(*screen, 0, 0, 4, 5), (Picture{"CCGC", "CCGC", "CMGC", "CRMG", "CRCG"}));
    EXPECT_FALSE(view.NextFrame());
    EXPECT_EQ(view.GetNumFrames(), 0);
}

TEST_P(ImageTest, ADeletableSheetGoesWithTheFirstImageThatIsNoMembersCopy) {
    const Weak<ImageResource> sheet = NewSheet().release();
    auto owner = std::make_unique<Image>(sheet, 0, 0, true, false);
    Image second(sheet, 1, 0, false, false);
    // This copy dies at the end of the statement, and its mark keeps it from taking the deletable
    // sheet along.
    Image(owner.get()).MarkAsCastMemberCopy();
    ASSERT_NE(sheet.Get(), nullptr);

    owner.reset();

    EXPECT_EQ(sheet.Get(), nullptr);
    EXPECT_EQ(second.GetImageResource(), nullptr);
    EXPECT_FALSE(second.NextFrame());
    // A pre-cut frame's canvas went with the sheet, so nothing is drawn. On demand, the image
    // still has its own copy of the frame.
    EXPECT_EQ(Drawn(second), (host.preCutFrames ? SolidPicture(2, 2, 'C') : Picture{"MG", "WK"}));
}

TEST_P(ImageTest, DeletesOnlyTheCanvasesThatAreItsOwn) {
    const Weak<Canvas> canvas = new Canvas(1, 1, nullptr);
    EXPECT_EQ(Image(canvas.Get()).GetW(), 1);
    ASSERT_NE(canvas.Get(), nullptr);
    Image(canvas.Get()).ForceCanvasDelete();
    EXPECT_EQ(canvas.Get(), nullptr);

    const auto first = NewSheet();
    const auto second = NewSheet();
    Image(first.get(), 0, 0, false, false).ForceCanvasDelete();
    Image image(first.get(), 0, 0, false, false);
    image.MirrorVertical(true);
    const Weak<Canvas> mirrored = image.GetCanvas();
    // Init gives up the canvas made for mirroring and starts unmirrored: the frame draws as MK
    // over BB, not BB over MK.
    image.Init(second.get(), 2, 1);
    EXPECT_EQ(mirrored.Get(), nullptr);
    EXPECT_EQ(image.GetImageResource(), second.get());
    EXPECT_EQ(Drawn(image), (Picture{"MK", "BB"}));
}

TEST_P(ImageTest, AnEmptyImageIsSafeToUse) {
    OpenLog();
    WriteFile("corrupt.png", "\x89PNG but no more");
    // The percent sign has to reach the log as it stands, so the name must not serve as a format
    // string.
    Image missing(u"100%s.png", nullptr);
    Image corrupt(u"corrupt.png", Canvas::kPerPixelFormat);
    Image unnamed(u"nobody", true);
    Image sheetless(nullptr, 1, 1, true, false);
    Image copy(&missing);
    Image view(static_cast<Canvas*>(nullptr));
    EXPECT_THAT(ReadLog(), HasSubstr("Image Init Failed - 100%s.png"));
    EXPECT_THAT(ReadLog(), HasSubstr("Image Init Failed - corrupt.png"));

    for (Image* image : {&missing, &corrupt, &unnamed, &sheetless, &copy, &view}) {
        image->SetFrames(2, 2);
        image->MirrorHorizontal(true);
        image->SetAlpha(5);
        image->UseTransparency(true, true);
        image->UseTransparency(Color::Red(), true);
        image->Blit(screen.get(), 0, 0);
        image->Blit(screen->GetSurface(), 0, 0);
        image->RawBlit(screen.get(), 0, 0);
        image->RawBlit(screen->GetSurface(), 0, 0);
        image->BlitInto(image, 0, 0);
        EXPECT_FALSE(image->SetFrame(1, 0) || image->NextFrame() || image->PrevFrame());
        EXPECT_THAT((std::vector{image->GetW(), image->GetSurfaceH(), image->GetFrameW(), image->GetNumRows()}),
                    testing::Each(0));
    }
}

TEST(ImageSetTest, DeletesEachOfItsImagesOnceFrontToBack) {
    struct Noted : Image {
        Noted(std::vector<int>& deaths, int id) : Image(static_cast<Canvas*>(nullptr)), deaths(deaths), id(id) {}
        ~Noted() override { deaths.push_back(id); }
        std::vector<int>& deaths;
        int id;
    };
    std::vector<int> deaths;
    // Lives on the stack, so it must be out of the set before the set is destroyed. Declared after
    // deaths, it still has a list to write its 0 to.
    Noted removed(deaths, 0);
    {
        ImageSet set;
        Image* twice = new Noted(deaths, 1);
        for (Image* image : std::initializer_list<Image*>{twice, &removed, new Noted(deaths, 2), twice}) {
            set.AddImage(image);
        }
        EXPECT_EQ(set.FindImage(&removed), 1);
        set.RemoveImage(&removed);
        set.RemoveImage(&removed);

        EXPECT_FALSE(set.HasImage(&removed));
        EXPECT_EQ(set.GetImage(2), twice);
        EXPECT_EQ(set.GetImage(3), nullptr);
        EXPECT_EQ(set.GetImage(-1), nullptr);
    }
    EXPECT_THAT(deaths, ElementsAre(1, 2));
}

}  // namespace
}  // namespace Kv::Test
