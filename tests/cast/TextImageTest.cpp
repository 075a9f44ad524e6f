/*
 * Checks how text becomes a picture: where lines break, where the ink lands within the given
 * width, and when a change builds a new picture. Wrapping is tested on TextLayout alone. The other
 * tests make a text member, change it, and then measure either the member or the coloured pixels
 * on the screen. Expected sizes come from the fixture's font measurements, so they are not tied to
 * fixed glyph widths.
 */
#include "cast/CastMemberTextImage.h"
#include "cast/TextLayout.h"
#include "cast/WidgetFixture.h"

namespace Kv::Test {
namespace {

class TextImageTest : public WidgetFixture {
protected:
    // A width of 0 lets the member size itself to its text; another width is fixed, and the text
    // is placed within it.
    CastMemberTextImage& AddText(const std::u16string& text, int width, int spacing = 0) {
        return *new CastMemberTextImage(&Stage(), text, font, kRedInk, 50, 40, 5, width, spacing);
    }

    // Compares the frame with a full repaint before measuring, so each use also checks that a
    // change left no old ink behind. The result is the box around the pixels of the given colour
    // in the top left 300 x 150.
    Rectangle InkAfterAFrame(uint32_t rgb = kRed) {
        Frame();
        EXPECT_TRUE(MatchesFullRepaint());
        return Ink(rgb, {0, 0, 300, 150});
    }
};

TEST_F(TextImageTest, LinesBreakAtSpacesAndOnRequestAtEachAtSign) {
    using TextLayout::Lines;
    // The width holds five characters and 3 pixels. "ab cd" fits without spacing, but a spacing of
    // 3 adds more than the pixels left. A word that is too long keeps its own line uncut, and a
    // break takes away one space, so the second of two leads the next line.
    const struct {
        std::u16string text;
        int spacing;
        bool atBreaks;
        Lines lines;
    } cases[] = {
        {u"ab cd ef", 0, false, {u"ab cd", u"ef"}},
        {u"ab cd ef", 3, false, {u"ab", u"cd", u"ef"}},
        {u"a@b", 0, false, {u"a@b"}},
        {u"a@@b", 0, true, {u"a", u" ", u"b"}},
        {u"a lengthy b", 0, false, {u"a", u"lengthy", u"b"}},
        {u"abcde  f", 0, false, {u"abcde", u" f"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextLayout::Wrap(*font, c.text, Width(u"12345") + 3, c.spacing, c.atBreaks), c.lines)
            << ToUtf8(c.text);
    }
}

TEST_F(TextImageTest, JustificationAndSpacingPlaceTheTextInItsWidth) {
    CastMemberTextImage& text = AddText(Blocks(3), 200);
    const int room = 200 - Width(Blocks(3));
    EXPECT_EQ(text.GetRect(), Rectangle(50, 40, 200, font->TextDim(Blocks(3)).h));
    // Text is centred unless told otherwise, so half of the free room lies to its left.
    EXPECT_EQ(text.JustifyXOffset(), room / 2);
    const Rectangle centered = InkAfterAFrame();

    text.Justify(Justification::Left, true);
    const Rectangle left = InkAfterAFrame();
    EXPECT_NEAR(left.x, 50, 2);
    const Weak<ImageResource> leftSheet = text.GetImage()->GetImageResource();
    text.Justify(Justification::Left, true);
    EXPECT_TRUE(leftSheet) << "the same justification builds nothing";
    EXPECT_EQ(centered.x, left.x + room / 2);

    // With false the picture is not built again, so the ink stays at the left until SetSpacing
    // does so with true and applies both changes.
    text.Justify(Justification::Right, false);
    EXPECT_EQ(InkAfterAFrame().x, left.x);
    text.SetSpacing(10, true);
    // Three characters have two gaps, and 2 x 10 makes 20.
    EXPECT_EQ(text.GetTextW(), Width(Blocks(3)) + 20);
    EXPECT_EQ(InkAfterAFrame().x, left.x + room - 20);
    EXPECT_EQ(InkAfterAFrame().w, left.w);
}

TEST_F(TextImageTest, AutoSizeGrowsWithTheTextAndShrinksOnlyOnRequest) {
    CastMemberTextImage& text = AddText(u"ab", 0);
    const Weak<ImageResource> firstSheet = text.GetImage()->GetImageResource();
    text.SetTextNumber(123456, false);
    // A new text replaces the sheet, and the old one is deleted with it.
    EXPECT_FALSE(firstSheet);
    InkAfterAFrame();

    text.SetText(u"", false);
    EXPECT_EQ(text.GetText(), u" ");
    // The second argument allows shrinking. With false the member keeps the width of the longest
    // text so far; with true it drops to that of "1".
    EXPECT_EQ(text.GetW(), Width(u"123456"));
    text.SetText(u"123456", false);
    InkAfterAFrame();
    text.SetText(u"1", true);
    EXPECT_EQ(text.GetW(), Width(u"1"));
    InkAfterAFrame();

    text.SetFont(font);
    EXPECT_EQ(text.GetH(), LineHeight() + 1);
}

TEST_F(TextImageTest, ATextThatIsTooWideIsTrimmedUnlessEvenTheDotsDoNotFit) {
    // Seven characters fit in the second case, so four letters and three dots are left. In the
    // third the dots alone fill the width, and the text stays whole. The member's width never
    // follows the text here.
    const struct {
        int width;
        std::u16string shown;
    } cases[] = {{Width(u"abcdefgh"), u"abcdefgh"}, {Width(u"abcdefg") + 2, u"abcd..."}, {Width(u"..."), u"abcdefgh"}};
    for (const auto& [width, shown] : cases) {
        CastMemberTextImage& text = AddText(u"", width);
        text.SetTrimEllipsis(true);
        text.SetText(u"abcdefgh", false);
        EXPECT_EQ(text.GetText(), shown);
        EXPECT_EQ(text.GetW(), width);
    }
}

TEST_F(TextImageTest, WrappedLinesStandUnderEachOtherAndALongWordIsCut) {
    CastMemberTextImage& text = AddText(u"", 60);
    text.SetWrap(true);
    text.SetUseAtAsLineBreak(true);
    // Makes three lines: one block, nine blocks that are cut at 50 + 60 = 110, and two blocks.
    // (80, 50) is to the right of the single block.
    text.SetText(Blocks(1) + u"@" + Blocks(9) + u" " + Blocks(2), false);

    const Rectangle ink = InkAfterAFrame();
    EXPECT_NEAR(ink.x, 50, 2);
    EXPECT_EQ(ink.x + ink.w, 110);
    EXPECT_NEAR(ink.h, 3 * LineHeight(), 4);
    EXPECT_TRUE(ShowsBackground(80, 50));

    // Two blocks, a space and two more do not fit in the width of three, so the picture has two
    // lines.
    text.Init(Blocks(2) + u" " + Blocks(2), font, kRedInk, Width(Blocks(3)), 0);
    EXPECT_EQ(text.GetImage()->GetH(), 2 * LineHeight());
    EXPECT_EQ(text.GetH(), LineHeight()) << "as high as one line, though it wraps";
}

TEST_F(TextImageTest, ANewTextKeepsTheAlphaAndTheScaleAndNeedsAFont) {
    CastMemberTextImage& text = AddText(u"a", 0);
    text.SetAlpha(128);
    text.SetScale(2, 2);
    text.SetText(Blocks(4), false);
    // Without a font the next SetText changes nothing, so the four blocks remain. The probe at 44
    // is left of the member's own x of 50, where ink appears only if the picture is still scaled
    // about its centre.
    text.SetFont(nullptr);
    text.SetText(u"", false);
    Frame();
    EXPECT_EQ(text.GetScaledWidth(), 2 * Width(Blocks(4)));
    EXPECT_THAT(Pixel(44, 52), IsBlended(kRed, 128, 44, 52));
}

TEST_F(TextImageTest, AnAnimationSetsTheTextItsColourAndItsSpacing) {
    auto* text = new CastMemberTextImage(WriteAnimation("[Init];RegisteredFont=mono;Text=Hi;FontCol=255,0,0;Move=50,40;"
                                                        "[State1];Text=Hello;FontCol=0,255,0;Spacing=4"),
                                         nullptr, nullptr, nullptr);
    text->StartAnimation(0, false);
    EXPECT_FALSE(InkAfterAFrame(kRed).IsEmpty());
    EXPECT_EQ(text->GetText(), u"Hi");

    text->ChangeState(1);
    EXPECT_FALSE(InkAfterAFrame(kGreen).IsEmpty());
    // Five letters have four gaps of 4 pixels, which makes 16.
    EXPECT_EQ(text->GetTextW(), Width(u"Hello") + 16);
}

}  // namespace
}  // namespace Kv::Test
