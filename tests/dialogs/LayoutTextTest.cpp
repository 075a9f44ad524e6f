/*
 * Checks how dialog text is broken into lines, how markup becomes styled lines and how lengths are
 * rounded to tiles, first as plain functions and then through a laid out dialog. The function
 * tests measure with a made-up pitch, so their results don't depend on a font. The dialog tests
 * read the resulting lines back one by one and check when overflow is logged.
 */
#include <gmock/gmock.h>

#include "app/Korvane.h"
#include "dialogs/BodyText.h"
#include "dialogs/LayoutFixture.h"
#include "dialogs/Markup.h"
#include "dialogs/TileSnap.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"
#include "graphics/Font.h"

namespace Kv::Test {
namespace {

/// Every character is 10 x 20.
Dimension FixedPitch(const std::u16string& text) {
    // SplitString fills lines and returns their number. "aa bb\ncc" therefore measures 50 x 40:
    // the longest line gives the width, and each line adds 20.
    std::vector<std::u16string> lines;
    Dimension size(0, 20 * StringUtils::SplitString(text, u"\n", lines));
    for (const std::u16string& line : lines) size.w = std::max(size.w, 10 * static_cast<int>(line.size()));
    return size;
}

// A line breaks only once it is wider than the limit, and after the word that made it so. "aa bb"
// is 50 wide: at limit 50 it still takes "cc" and breaks at 80, at limit 49 it breaks at once.
// Wrapping stops one line beyond maxLines, while "a@b@c@d" keeps all its forced lines and is
// merely flagged as overflowing.
TEST(BodyTextTest, BreaksAfterTheWordThatPassesTheLimitAndCutsBeyondTheLastLine) {
    const struct {
        std::u16string text;
        int limit, maxLines;
        std::string expected;
        bool overflows;
    } cases[] = {
        {u"aa bb cc dd ee", 50, 10, "aa bb cc\ndd ee", false},
        {u"aa bb cc dd ee", 49, 10, "aa bb\ncc dd\nee", false},
        {u"a enormous b", 40, 10, "a enormous\nb", false},
        {u"one@two@@three", 200, 10, "one\ntwo\n\nthree", false},
        {u"aaa@bb c d", 40, 10, "aaa\nbb c d", false},
        {u"aaa bbb ccc ddd eee", 20, 2, "aaa\nbbb\nccc", true},
        {u"aaa bbb", 20, 2, "aaa\nbbb", false},
        {u"a@b@c@d", 200, 2, "a\nb\nc\nd", true},
        {u"a  b ", -1, 10, "a\n\nb\n", false},
    };
    for (const auto& c : cases) {
        const BodyText body = BreakBodyText(c.text, c.limit, c.maxLines, FixedPitch);
        EXPECT_EQ(ToUtf8(body.text), c.expected);
        EXPECT_EQ(body.overflows, c.overflows) << c.expected;
    }
}

// A measure of 0 x 0 gives no line height to count by, so even a maximum of 0 lines reports no
// overflow.
TEST(BodyTextTest, AFontWithoutHeightCountsNoLines) {
    const BodyText body = BreakBodyText(u"a b@c", 10, 0, [](const std::u16string&) { return Dimension(); });
    EXPECT_EQ(ToUtf8(body.text), "a b\nc");
    EXPECT_FALSE(body.overflows);
}

// Text outside a pair is dropped from its line, and the innermost style wins. A pair split by <BR>
// stays literal text on both lines, and lower-case tags are not recognised.
TEST(MarkupTest, APairOfTagsMarksItsLineAndAnythingElseIsText) {
    const std::pair<std::u16string, std::vector<MarkupLine>> cases[] = {
        {u"<H>Title</H><BR>plain", {{u"Title", true}, {u"plain"}}},
        {u"lost <B>kept</B> lost", {{u"kept", false, Font::Bold}}},
        {u"<B><I>both</I></B>", {{u"both", false, Font::Italic}}},
        {u"<H><U>a</U></H><BR><BR>", {{u"a", true, Font::Underline}, {u""}, {u""}}},
        {u"<B>open", {{u"<B>open"}}},
        {u"closed</I>", {{u"closed</I>"}}},
        {u"</B>backward<B>", {{u"</B>backward<B>"}}},
        {u"<B>a<BR>b</B>", {{u"<B>a"}, {u"b</B>"}}},
        {u"<b>small</b><br>", {{u"<b>small</b><br>"}}},
        {u"", {}},
    };
    for (const auto& [markup, lines] : cases) EXPECT_TRUE(ParseMarkup(markup) == lines) << ToUtf8(markup);
}

// The length without the header (third argument) is rounded up to whole tiles, at least one; the
// second result is the added length plus 1. For 96 with tiles of 30 and a header of 5, 91 becomes
// 120, which gives 125 and 29 + 1. A tile of 0 leaves the length alone.
TEST(TileSnapTest, RoundsUpWhatLiesBelowTheHeader) {
    EXPECT_EQ(SnapToTiles(200, 30), (SnappedLength{210, 11}));
    EXPECT_EQ(SnapToTiles(210, 30), (SnappedLength{210, 1}));
    EXPECT_EQ(SnapToTiles(96, 30, 5), (SnappedLength{125, 30}));
    EXPECT_EQ(SnapToTiles(0, 30), (SnappedLength{30, 31}));
    EXPECT_EQ(SnapToTiles(77, 0), (SnappedLength{77, 1}));
}

using ResizableTextTest = LayoutFixture;

TEST_F(ResizableTextTest, ANewBlockReplacesTheLinesAndALineCanBeRemoved) {
    // Both values mean no text, so the first text block has nothing to replace and the returned
    // bottom equals the given top.
    for (const std::string text : {"", "0"}) {
        auto* none = LayOut("[dialog];text=" + text);
        EXPECT_FALSE(none->GetTextItem(0)) << text;
        EXPECT_EQ(none->AddTextBlock(5, 33, 100), 33);
    }

    auto* dialog = LayOut("[dialog];text=one@two@three");
    DialogItem* own = dialog->AddLine(0, 0, 1, 1);
    dialog->RemoveElementFromTextItems(own);
    dialog->RemoveElementFromTextItems(dialog->GetTextItem(1));
    EXPECT_EQ(ToUtf8(dialog->GetTextItem(1)->GetText()), "three");
    EXPECT_FALSE(dialog->GetTextItem(2));
    const size_t items = dialog->GetItems().size();

    const int lineHeight = App().fontNormal->TextDim(u"one").h;
    // Two text lines are left and three replace them, hence one item more. The owner's line is not
    // among the text lines and has to survive.
    EXPECT_EQ(dialog->AddTextBlock(7, 50, 100), 50 + 3 * lineHeight);
    EXPECT_EQ(dialog->GetItems().size(), items + 1);
    EXPECT_EQ(std::ranges::count(dialog->GetItems(), own), 1);
    for (int line = 0; line < 3; ++line) {
        const DialogItem& item = *dialog->GetTextItem(line);
        EXPECT_EQ(KvPoint(item.GetX(), item.GetY()), KvPoint(7, 50 + line * lineHeight));
        EXPECT_EQ(item.GetID(), 0);
    }
}

TEST_F(ResizableTextTest, TooLongATextIsLoggedOnlyWithTheDebugSwitch) {
    // The log level is set before Init because the report is written during the layout.
    const auto layOut = [&](const std::string& keys) {
        auto* dialog = NewDialog();
        dialog->SetLogLevel(2);
        dialog->Init(Config("[dialog];maxlines=1;" + keys), u"dialog");
        return dialog;
    };
    const std::string report = "Text in CastMemberDialogResizable exceeded space to provided to display it.";
    OpenLog(false);
    layOut("text=a@b@c");
    EXPECT_THAT(ReadLog(), testing::Not(testing::HasSubstr(report)));

    OpenLog(true);
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"text=a@b@c", {"a", "b"}},
        {"shortestfullline=1;text=aaaa bbbb cccc dddd", {"aaaa", "bbbb"}},
    };
    for (const auto& [keys, lines] : cases) {
        // The log keeps growing, so only what this layout adds to it is searched.
        const size_t logged = ReadLog().size();
        auto* dialog = layOut(keys);
        EXPECT_THAT(ReadLog().substr(logged), testing::HasSubstr(report)) << keys;
        std::vector<std::string> shown;
        for (int i = 0; dialog->GetTextItem(i); ++i) shown.push_back(ToUtf8(dialog->GetTextItem(i)->GetText()));
        EXPECT_EQ(shown, lines);
    }
}

}  // namespace
}  // namespace Kv::Test
