#include "graphics/ImageResource.h"

#include "graphics/SheetFixture.h"

namespace Kv::Test {
namespace {

using testing::HasSubstr;
using ImageResourceTest = SheetFixture;
INSTANTIATE_TEST_SUITE_P(, ImageResourceTest, SheetFixture::Modes(), SheetFixture::ModeName);

Picture FrameOf(ImageResource& sheet, int column, int row, int mode = ImageResource::CopyBySelecting,
                bool mirrorH = false, bool mirrorV = false) {
    return PictureOf(*std::unique_ptr<Canvas>(sheet.GetNewFrame(column, row, mode, mirrorH, mirrorV, 255)));
}

TEST_P(ImageResourceTest, CopyModesDifferInRangeCheckAndMirroring) {
    for (SDL_PixelFormat* format : {static_cast<SDL_PixelFormat*>(nullptr), Canvas::kPerPixelFormat}) {
        const auto sheet = NewSheet(format);
        EXPECT_EQ(sheet->HasTransparency(), format == nullptr);
        EXPECT_EQ(FrameOf(*sheet, 2, 1), (Picture{"MK", "BB"}));
        EXPECT_EQ(FrameOf(*sheet, 3, 1), (Picture{"MY", "RR"}));
        EXPECT_EQ(FrameOf(*sheet, 1, 0, ImageResource::CopyPlain, true, true), (Picture{"MG", "WK"}));
        EXPECT_EQ(FrameOf(*sheet, 1, 0, ImageResource::CopyTransformed, true, true), (Picture{"KW", "GM"}));
        EXPECT_EQ(FrameOf(*sheet, 1, 0, 7), SolidPicture(2, 2, format ? '.' : 'K'));
    }
}

TEST_P(ImageResourceTest, SelectingCopiesOrLinksAndCorrectsThePosition) {
    const auto sheet = NewSheet();
    Canvas target(2, 2, nullptr);
    int column = 1;
    int row = -1;

    EXPECT_TRUE(sheet->SetFrame(&target, column, row, true, false));

    EXPECT_EQ(row, 0);
    EXPECT_EQ(target.GetFrameLink(), sheet->GetThisFrame(column, row));
    if (host.preCutFrames) {
        EXPECT_EQ(PictureOf(target), SolidPicture(2, 2, 'K'));
        EXPECT_EQ(PictureOf(*target.GetFrameLink()), (Picture{"MG", "WK"}));
    } else {
        EXPECT_EQ(PictureOf(target), (Picture{"GM", "KW"}));
        EXPECT_EQ(target.GetFrameLink(), nullptr);
    }
}

TEST_P(ImageResourceTest, OnlyAPlainSingleFrameIsTheSheetItself) {
    ImageResource plain(u"sheet.png", 1, 1, nullptr, true, false);
    ImageResource perPixel(u"sheet.png", 1, 1, Canvas::kPerPixelFormat, true, false);
    Canvas target(7, 4, nullptr);
    int column = 1;
    int row = 1;

    EXPECT_EQ(plain.GetNewFrame(0, 0, 0, false, false, 255), &plain);
    EXPECT_FALSE(plain.SetFrame(&target, column, row, false, false));
    EXPECT_FALSE(perPixel.NextFrame(&target, column, row));
    EXPECT_FALSE(perPixel.PrevFrame(&target, column, row));
    EXPECT_EQ(perPixel.GetThisFrame(column, row), nullptr);
    EXPECT_EQ(FrameOf(perPixel, 0, 0), PictureOf(plain));
}

TEST_P(ImageResourceTest, PerPixelSheetsComeFromFilesOfAnyDepth) {
    WritePng("rgb.png", {"RGBY"}, PngKind::Rgb);
    WritePng("palette.png", {"RG.Y"}, PngKind::Palette);
    WriteJpeg("photo.jpg");
    ImageResource rgb(u"rgb.png", 2, 1, Canvas::kPerPixelFormat, true, false);
    ImageResource palette(u"palette.png", 2, 1, Canvas::kPerPixelFormat, true, true);
    ImageResource photo(u"photo.jpg", 2, 1, Canvas::kPerPixelFormat, true, false);

    EXPECT_EQ(FrameOf(rgb, 1, 0, ImageResource::CopyTransformed, true), Picture{"YB"});
    EXPECT_EQ(FrameOf(palette, 1, 0), Picture{".Y"});
    Image right(&photo, 1, 0, false, false);
    EXPECT_THAT(RgbAt(*right.GetCanvas(), 7, 7), IsNearColor(kBlue));
}

TEST_P(ImageResourceTest, FramesOfAnRleSheetTakeItsKey) {
    ImageResource sheet(u"sheet.png", 3, 2, nullptr, true, true);
    sheet.SetColorKey(Color::Black(), false);

    Image image(&sheet, 0, 0, false, true);

    EXPECT_TRUE(image.GetCanvas()->HasRLE());
    EXPECT_EQ(Drawn(image), (Picture{"MR", "WC"}));
}

TEST_P(ImageResourceTest, ACopyHasThePixelsAndTheGrid) {
    auto source = NewSheet(Canvas::kPerPixelFormat);
    ImageResource copy(*source);
    source.reset();

    Image image(&copy, 1, 1, false, false);
    EXPECT_EQ(Drawn(image), (Picture{"MW", "GG"}));
    EXPECT_FALSE(copy.IsPerPixelFormat());
    EXPECT_EQ(copy.GetName(), u"ImageResource-Copied-3-2");
}

TEST_P(ImageResourceTest, CopyIntoGridDrawsOnlyWhatFitsItsCell) {
    ImageResource sheet(2, 1, 3, 2, nullptr, true);
    const auto stamp = MakeCanvas({"RG"});
    Image image(stamp.get());

    sheet.CopyIntoGrid(1, 0, &image, 1, 1);
    sheet.CopyIntoGrid(0, 0, &image, 2, 0);
    sheet.CopyIntoGrid(0, 0, &image, 0, 2);
    sheet.CopyIntoGrid(2, 0, &image, 0, 0);

    Image view(&sheet, 0, 0, false, false);
    EXPECT_EQ(Drawn(view), SolidPicture(3, 2, 'K'));
    view.NextFrame();
    EXPECT_EQ(Drawn(view), (Picture{"KKK", "KRG"}));
    view.MirrorHorizontal(true);
    EXPECT_EQ(Drawn(view), (Picture{"KKK", "GRK"}));
}

TEST_P(ImageResourceTest, BlitIntoLogsAndClipsWhatIsTooBig) {
    OpenLog();
    ImageResource sheet(2, 1, 1, 1, nullptr, false);
    const auto stamp = MakeCanvas({"RG"});
    Image image(stamp.get());

    sheet.BlitInto(&image, 1, 0);

    EXPECT_EQ(FrameOf(sheet, 1, 0), Picture{"R"});
    EXPECT_THAT(ReadLog(), HasSubstr("BlitInto Failed Width Too big 3 > 2"));
}

TEST_P(ImageResourceTest, ASheetWithoutFramesGivesEmptyImages) {
    WriteFile("corrupt.png", "\x89PNG but no more");
    const struct {
        const char16_t* file;
        int columns, rows;
    } cases[] = {{u"missing.png", 2, 2}, {u"corrupt.png", 1, 1}, {u"sheet.png", 0, 3},
                 {u"sheet.png", 2, -1},  {u"sheet.png", 8, 1},   {u"sheet.png", 70000, 70000}};

    for (const auto& [file, columns, rows] : cases) {
        ImageResource sheet(file, columns, rows, nullptr, true, true);
        ImageResource copy(sheet);
        int column = 1;
        int row = 1;
        sheet.SetAllTransparency(true, true);
        sheet.CopyFrameInto(screen.get(), column, row);

        EXPECT_FALSE(sheet.IsValid() || copy.IsValid());
        EXPECT_FALSE(sheet.SetFrame(screen.get(), column, row, true, false));
        EXPECT_EQ(sheet.GetThisFrame(column, row), nullptr);
        EXPECT_EQ(Image(&sheet, 1, 1, false, false).GetCanvas(), nullptr);
    }
}

}  // namespace
}  // namespace Kv::Test
