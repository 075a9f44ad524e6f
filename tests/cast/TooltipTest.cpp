/*
 * Checks the tooltip box in two ways: built directly from a config or from a text and a font, and
 * brought up by the scene when the pointer rests on a member that has a tooltip config. The tests
 * let scene time run with RunFor, then compare the bounds of coloured ink on the screen with sizes
 * computed from the fixture's mono font. The default fade-in takes 250 ms and the pointer has to
 * rest before a member's tooltip appears, so the helpers let enough time pass before anything is
 * measured.
 */
#include "cast/CastMemberTooltip.h"
#include "cast/WidgetFixture.h"
#include "foundation/ConfigFile.h"

namespace Kv::Test {
namespace {

// The fill of a box whose config names no fill colour.
constexpr uint32_t kPaper = 0xFFFFE1;

class TooltipTest : public WidgetFixture {
protected:
    /// A tooltip for a pointer at (100, 200), faded in. `more` goes on from its "font" section.
    CastMemberTooltip& AddTooltip(const std::string& more) {
        const std::u16string file = WriteAnimation("[font];RegisteredFont=mono;fontcolor=255,0,0;" + more);
        auto* tooltip = new CastMemberTooltip(&Stage(), file, 100, 200, 1, nullptr);
        // The fade-in takes 250 ms by default, so after 260 ms the box is opaque and its colours
        // can be compared exactly.
        RunFor(260);
        return *tooltip;
    }

    CastMember& AddOwner() {
        CastMember& sprite = Sprite(u"strip", 100, 200);
        // The fade keys end at alpha 200 instead of 255, and their times are short enough to look
        // at the middle of a fade: 50 of the 100 ms give about 100.
        sprite.SetTooltipCfg(
            WriteAnimation("[font];RegisteredFont=mono;[bodytext];a=Hello;"
                           "[appearance];fadein=100;fadeout=200;fadealphamax=200"));
        return sprite;
    }

    // Returns the tooltip if one stands first in the cast's list after a second at rest, and null
    // if another kind of member stands there.
    CastMember* RestPointerAt(int x, int y) {
        MovePointer(x, y);
        RunFor(1000);
        CastMember* front = Stage().GetCastMembers().front();
        return front->GetClassMemberType() == MemberType::Tooltip ? front : nullptr;
    }
};

TEST_F(TooltipTest, TheBoxFramesItsLinesInKeyOrderBesideThePointer) {
    CastMemberTooltip& tooltip = AddTooltip("spacingvert=3;[bodytext];line2=ii;line10=Longest;line3=");
    // The empty line3 adds no height but still counts as a line, which makes two gaps of 3 for two
    // text heights. The 10 is the default margin of 5 above and below.
    const int height = 2 * LineHeight() + 2 * 3 + 10;
    EXPECT_EQ(tooltip.GetTextLine(0), u"Longest");
    EXPECT_EQ(tooltip.GetTextW(), Width(u"Longest"));
    // The box starts 5 to the right of the pointer and ends 5 below it, hence 100 + 5 and 200 + 5.
    EXPECT_EQ(Ink(kBlack), Rectangle(105, 205 - height, Width(u"Longest") + 10, height));
    EXPECT_EQ(Pixel(107, 202), kPaper);
}

TEST_F(TooltipTest, AConfigWithOnlyAFontAndTextFadesInNavyCentredLines) {
    auto* tooltip = new CastMemberTooltip(
        &Stage(), WriteAnimation("[font];RegisteredFont=mono;[bodytext];a=Hi;b=Hello"), 100, 200, 1, nullptr);
    RunFor(125);
    // Half of the 250 ms has passed: 255 * 125 / 250 is about 128.
    EXPECT_NEAR(tooltip->GetAlpha(), 128, 10);
    RunFor(125);
    EXPECT_EQ(tooltip->GetAlpha(), 255);

    const int box = Width(u"Hello") + 10;
    // Only the first line's row is searched. It holds the shorter text, while the widest line
    // would look centred under any alignment.
    const Rectangle shortLine = Ink(0x000080, {100, tooltip->GetY() + 5, 200, LineHeight()});
    const int lineCentre = shortLine.x + shortLine.w / 2;
    const int boxCentre = 105 + box / 2;
    EXPECT_NEAR(lineCentre, boxCentre, 2);
    EXPECT_EQ(Ink(kBlack), Rectangle(105, 205 - 2 * LineHeight() - 10, box, 2 * LineHeight() + 10));
}

TEST_F(TooltipTest, AlignmentMarginsAndSpacingPlaceEachLine) {
    const int width = Width(u"HH");
    const int box = Width(u"HHHHHH") + 7 + 11;
    const struct {
        int alignment, spacing, x;
    } cases[] = {{1, 0, 7},
                 {0, 0, 7},
                 {3, 0, box - width - 11},
                 // The glyphs are not spread: only the centring counts the spacing.
                 {3, 10, box - width - 11},
                 {2, 10, (box - width - 10) / 2},
                 {2, 500, 0}};

    // A glyph's ink may start a little to the right of its cell. The first case measures that gap,
    // and every case then subtracts it.
    std::optional<int> bearing;
    for (const auto& [alignment, spacing, x] : cases) {
        CastMemberTooltip& tooltip =
            AddTooltip("spacing=" + std::to_string(spacing) +
                       ";[margins];left=7;right=11;top=2;bottom=0;[bodytext];a=HH;b=HHHHHH;" +
                       "[appearance];cursoroffsetx=-20;alignment=" + std::to_string(alignment));
        // The cursor offset of -20 puts the left edge at 100 - 20 = 80, and the top margin is 2.
        const Rectangle firstLine = Ink(kRed, {80, tooltip.GetY() + 2, box, LineHeight()});
        if (!bearing) bearing = firstLine.x - 80 - x;
        EXPECT_NEAR(*bearing, 1, 1);
        EXPECT_EQ(firstLine.x - *bearing, 80 + x) << alignment << " " << spacing;
        // The next box covers the same place, so this one has to be gone before its ink is
        // measured.
        delete &tooltip;
    }
}

TEST_F(TooltipTest, MarginsAtTheEndsOfTheRangeDoNotOverflow) {
    AddTooltip("[margins];top=2147483647;bottom=-2147483640;[bodytext];a=Hello");
    // The margins add up to 2147483647 - 2147483640 = 7, although the top margin alone leaves no
    // room in an int for a line's height.
    EXPECT_EQ(Ink(kBlack).h, LineHeight() + 7);
}

TEST_F(TooltipTest, ARebuildFitsTheNewTextAndMovesTheBoxAgain) {
    CastMemberTooltip& tooltip = AddTooltip("[bodytext];a=A rather long line");
    const KvPoint before = tooltip.GetRect();
    tooltip.SetTextLine(u"ab", 0);
    // There is only one line, so index 1 is out of range and the text is dropped. The width below
    // is that of "ab" alone.
    tooltip.SetTextLine(u"nowhere", 1);
    tooltip.SetColorBorders(kGreenInk, true);
    Frame();

    const int height = LineHeight() + 10;
    // A rebuild takes the box's present corner as the pointer position and adds the offsets again.
    // A box at x 105 moves to 110, and its bottom edge lands 5 below its former top.
    EXPECT_EQ(Ink(kGreen), Rectangle(before.x + 5, before.y + 5 - height, Width(u"ab") + 10, height));
    EXPECT_TRUE(Ink(kBlack).IsEmpty());
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(TooltipTest, NewLinesWaitForARebuildAndANewFontSetsTheHeight) {
    // Unregistered, and measured as the fixture's font.
    const Weak<Font> first = new Font(kMonoFontFile, 20);
    auto* tooltip = new CastMemberTooltip(&Stage(), u"One", first.Get(), kRedInk, 100, 200, 1, 0, 0);
    RunFor(260);
    const Rectangle oneLine = Ink(kBlack);
    EXPECT_EQ(oneLine, Rectangle(100, 200 - LineHeight() - 10, Width(u"One") + 10, LineHeight() + 10));
    // The text is drawn at the left margin.
    EXPECT_NEAR(Ink(kRed).x, 105, 2);

    tooltip->SetTextLinesCount(3);
    tooltip->SetTextLine(u"Two", 1);
    tooltip->SetTextLine(u"Three", 2);
    // False puts the rebuild off, so the next frame still shows the box with one line.
    tooltip->SetSpacingVert(4, false);
    Frame();
    EXPECT_EQ(Ink(kBlack), oneLine);

    tooltip->SetColorFont(kBlueInk, true);
    Frame();
    const int height = 3 * LineHeight() + 2 * 4 + 10;
    // The offsets are 0 here, so the rebuilt box stands on the former top edge.
    const Rectangle box(100, oneLine.y - height, Width(u"Three") + 10, height);
    EXPECT_EQ(Ink(kBlack), box);
    const Rectangle text = Ink(kBlue);
    EXPECT_NEAR(text.w, Width(u"Three"), 3);
    // Ink that reaches below the start of the third row shows that the last line is drawn and not
    // just measured.
    EXPECT_GT(text.y + text.h, box.y + 5 + 2 * (LineHeight() + 4));
    EXPECT_TRUE(MatchesFullRepaint());

    const Weak<Font> larger = new Font(kMonoFontFile, 30);
    // SetFont measures at once: the text width is the widest line's in the new font, and the
    // height is one line's plus 1.
    tooltip->SetFont(larger.Get());
    EXPECT_EQ(tooltip->GetTextW(), larger->TextDim(u"Three").w);
    EXPECT_EQ(tooltip->GetH(), larger->TextDim(u"Three").h + 1);
    // The caller has the former font back.
    ASSERT_TRUE(first);
    delete first.Get();
    // The tooltip owns the unregistered font it was given last, so that font goes with it.
    delete tooltip;
    EXPECT_FALSE(larger);
}

TEST_F(TooltipTest, ItDeletesItsFontUnlessThatIsRegistered) {
    const Weak<Font> own = new Font(kFontFile, 12);
    const Weak<Font> registered = font;
    for (Font* given : {own.Get(), font}) {
        // The tooltip lives for one pass of the loop, so its destructor has dealt with the given
        // font before the checks below.
        const CastMemberTooltip tooltip(&Stage(), u"Hi", given, kRedInk, 100, 200, 1, 0, 0);
        EXPECT_EQ(KvPoint(tooltip.GetX(), tooltip.GetY() + tooltip.GetH()), KvPoint(100, 200));
    }
    EXPECT_FALSE(own);
    EXPECT_TRUE(registered);
}

TEST_F(TooltipTest, WithoutAConfigLinesOrAFontThereIsNoBox) {
    EXPECT_FALSE((new CastMemberTooltip(&Stage(), u"", 0, 0, 1, nullptr))->GetImage());
    EXPECT_FALSE((new CastMemberTooltip(&Stage(), WriteAnimation("[bodytext];a=b"), 0, 0, 1, nullptr))->GetImage());
    EXPECT_FALSE(AddTooltip("").GetImage());
}

TEST_F(TooltipTest, AMembersTooltipFadesInAtEachRestAndOutAfterIt) {
    AddOwner();
    CastMember* tooltip = RestPointerAt(110, 210);
    ASSERT_TRUE(tooltip);
    // The exact moment at which the fade began is not known, hence the wide tolerance around half
    // of 200.
    RunFor(50);
    EXPECT_NEAR(tooltip->GetAlpha(), 100, 25);
    RunFor(60);
    EXPECT_EQ(tooltip->GetAlpha(), 200);
    EXPECT_THAT(Pixel(125, 212), IsBlended(kPaper, 200, 125, 212));

    MovePointer(400, 400);
    // This is half of the 200 ms fade-out. The next 130 ms pass its end, where the tooltip is
    // hidden but not deleted.
    RunFor(100);
    EXPECT_NEAR(tooltip->GetAlpha(), 100, 15);
    RunFor(130);
    EXPECT_FALSE(tooltip->IsVisible());

    // The same object comes back and is placed by the new pointer position: 115 + 5 and 215 + 5.
    EXPECT_EQ(RestPointerAt(115, 215), tooltip);
    RunFor(110);
    EXPECT_EQ(KvPoint(tooltip->GetX(), tooltip->GetY() + tooltip->GetH()), KvPoint(120, 220));
    EXPECT_THAT(Pixel(122, 217), IsBlended(kPaper, 200, 122, 217));
}

TEST_F(TooltipTest, AMemberPutBackOnAClearedCastShowsItsTooltipAgain) {
    CastMember& owner = AddOwner();
    ASSERT_TRUE(RestPointerAt(110, 210));
    MovePointer(400, 400);
    // RemoveAll empties the cast but leaves the owner alive, so it can be put back.
    Stage().RemoveAll();
    owner.SetCast(&Stage());
    EXPECT_TRUE(RestPointerAt(110, 210));
}

TEST_F(TooltipTest, ANewConfigKeepsTheTooltipThatIsThere) {
    CastMember& owner = AddOwner();
    CastMember* tooltip = RestPointerAt(110, 210);
    ASSERT_TRUE(tooltip);
    MovePointer(400, 400);
    // Outlasts the 200 ms fade-out, so the tooltip is hidden while its owner's config changes.
    RunFor(300);

    owner.SetTooltipCfg(u"");
    EXPECT_TRUE(owner.GetTooltipCfg()->ValueExists(u"bodytext", u"a"));
    owner.SetTooltipCfg(WriteAnimation("[bodytext];b=Other"));
    EXPECT_TRUE(owner.GetTooltipCfg()->ValueExists(u"bodytext", u"b"));
    EXPECT_EQ(RestPointerAt(110, 210), tooltip);
    EXPECT_TRUE(tooltip->IsVisible());
}

TEST_F(TooltipTest, AMembersTooltipGoesWithItsConfigOrItsOwner) {
    CastMember* sprite = &AddOwner();
    Weak<CastMember> tooltip = RestPointerAt(110, 210);
    ASSERT_TRUE(tooltip);
    MovePointer(400, 400);
    sprite->SetTooltipCfg(nullptr);
    // These 20 ms are far shorter than the fade-out, so the tooltip goes without finishing it.
    RunFor(20);
    EXPECT_FALSE(tooltip || sprite->GetTooltipCfg());

    sprite = &AddOwner();
    tooltip = RestPointerAt(110, 210);
    ASSERT_TRUE(tooltip);
    sprite->SetCast(nullptr);
    // Leaving the cast hides the tooltip at once. The object itself is gone by the frame after its
    // owner's deletion.
    EXPECT_FALSE(tooltip->IsVisible());
    delete sprite;
    Frame();
    EXPECT_FALSE(tooltip);
}

}  // namespace
}  // namespace Kv::Test
