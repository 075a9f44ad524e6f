/*
 * Checks how the text of dialog items is broken into lines, justified, shadowed, clipped, masked,
 * typed and composed. The line breaker is tested alone, with a plain character count as its
 * measure. The painting tests build the expected picture by hand from BlankCanvas and Write, then
 * compare it with what Painted returns for one item. The input method tests post events and look
 * at the text once a frame or a call of ImeCheck has handled them.
 */
#include "ItemFixture.h"
#include "app/Application.h"
#include "app/ImeHandler.h"
#include "app/InputMethod.h"
#include "cast/CastMemberText.h"
#include "dialogs/TextBoxLines.h"

namespace Kv::Test {
namespace {

TEST(TextBoxLinesTest, BreaksAtMarksAndAtTheWidth) {
    const MultilineSettings words;
    // The 1 allows a break between any two characters, and the marks may hang past the width:
    // "abc.," stays on one line of 5 units though the width is 3. The default settings keep words
    // whole, so "abcdefgh" overruns a width of 5.
    const MultilineSettings anywhere{1, u".,"};
    const struct {
        std::u16string text;
        int width;
        MultilineSettings settings;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"", 5, words, {}},
        {u"@@", 5, words, {u" ", u" ", u" "}},
        {u"ab cd ef@g", 5, words, {u"ab cd", u"ef", u"g"}},
        {u"abc de fg h", 5, words, {u"abc", u"de fg", u"h"}},
        {u"abcdefgh ij", 5, words, {u"abcdefgh", u"ij"}},
        {u"abcde  fg", 5, words, {u"abcde", u" fg"}},
        {u"abcde ", 5, words, {u"abcde"}},
        {u"abcdefg@@h", 3, anywhere, {u"abc", u"def", u"g", u" ", u"h"}},
        {u"abc.,de f", 3, anywhere, {u"abc.,", u"de ", u"f"}},
        {u"ab\U0001F600c", 3, anywhere, {u"ab", u"\U0001F600c"}},
        {u"a\U0001F600", 0, anywhere, {u"a", u"\U0001F600"}},
    };
    // Widths count UTF-16 units, so the emoji measures 2. With a width of 3, "ab" leaves no room
    // for it and it moves on whole; with a width of 0 a line still takes one character, so the
    // breaking ends.
    const auto unitCount = [](const std::u16string& text) { return static_cast<int>(text.size()); };
    for (const auto& c : cases) EXPECT_EQ(BreakTextBoxLines(c.text, c.width, unitCount, c.settings), c.lines);
}

class ItemTextTest : public ItemFixture {
protected:
    /// A green box at (10, 10), 24 high.
    DialogItem& AddInput(const std::u16string& text, int width = 180, char16_t mask = 0) {
        return *dialog->AddTextInput(text, 10, 10, width, 24, 6, font.get(), Color::White(), Color::DarkGreen(), 10,
                                     true, mask);
    }
};

TEST_F(ItemTextTest, ATextIsJustifiedOverItsShadows) {
    // Justification 1 adds none of the spare width, 2 adds half and 3 adds all of it; a width of 0
    // leaves the text at x 10.
    const int spare = 150 - Width(u"Text");
    const struct {
        int justify, width, depth, left;
    } cases[] = {{1, 150, 0, 10}, {2, 150, 1, 10 + spare / 2}, {3, 150, 5, 10 + spare}, {3, 0, 0, 10}};
    for (const auto& c : cases) {
        dialog->SetTextShadowDepth(c.depth);
        DialogItem& item = *dialog->AddText(u"Text", 10, 20, c.justify, c.width);
        item.SetColor(Color::Yellow());

        const auto expected = BlankCanvas();
        // A depth of 5 still gives two shadows, the second one pixel further right and down than
        // the first. They are written first because the text covers them.
        for (int i = 1; i <= std::min(c.depth, 2); ++i) Write(*expected, u"Text", c.left + i, 21 + i, Color::Blue());
        Write(*expected, u"Text", c.left, 21, Color::Yellow());
        EXPECT_TRUE(SamePixels(*Painted(item), *expected)) << "justification " << c.justify;

        item.SetAlpha(0);
        EXPECT_TRUE(SamePixels(*Painted(item), *BlankCanvas()));
    }
}

TEST_F(ItemTextTest, ALabelIsCentredBesideItsBox) {
    Picture sheet = SolidPicture(120, 30, 'K');
    DialogItem& box =
        *dialog->AddCheckBox(u"On", 10, 20, 1, true, 6, Color::White(), font.get(), false, NewImage(sheet), 4);

    const auto expected = BlankCanvas();
    // The x of 46 is the item's 10, plus 30 for a quarter of the sheet's 120, plus the 6 passed
    // in. The sheet is not drawn here, so its colour has to match the blank canvas.
    Write(*expected, u"On", 46, 25 + (30 - font->GetH()) / 2);
    EXPECT_TRUE(SamePixels(*Painted(box), *expected));
}

TEST_F(ItemTextTest, ATextBoxPlacesItsLinesAndClipsThem) {
    const int h = LineHeight();
    const int width = Width(u"one two") + 1;
    // The two lines take 2h. In a box of 4h, justification 2 puts half of the spare 2h above them
    // and 5 puts all of it there. A box of h + 4 is too low for both, so they start at the top and
    // are cut; height 0 takes the height of the lines.
    const struct {
        int height, vJustify, top, shownHeight;
    } cases[] = {
        {4 * h, 0, 0, 4 * h}, {4 * h, 2, h, 4 * h}, {4 * h, 5, 2 * h, 4 * h}, {h + 4, 5, 0, h + 4}, {0, 2, 0, 2 * h}};
    dialog->SetTextShadowDepth(1);
    for (const auto& c : cases) {
        DialogItem& box = *dialog->AddTextBox(u"one two three", 10, 10, Color::White(), font.get(), 3,
                                              {width, c.height}, c.vJustify, 1);

        const Rectangle area(10, 10, width + 2, c.shownHeight + 2);
        const auto expected = BlankCanvas();
        expected->SetClipRect(area);
        int top = 10 + c.top;
        for (const std::u16string line : {u"one two", u"three"}) {
            Write(*expected, line, 11 + width - Width(line), top + 1, Color::Blue());
            Write(*expected, line, 10 + width - Width(line), top);
            top += h;
        }
        EXPECT_TRUE(SamePixels(*Painted(box), *expected)) << "height " << c.height << ", " << c.vJustify;

        // Five lines replace two, yet the painted area keeps its size, even in the box that took
        // its height from its first text.
        box.SetText(u"a@b@c@d@e");
        Painted(box);
        EXPECT_EQ(box.GetPaintRect(), area);
    }
}

TEST_F(ItemTextTest, ATextBoxFollowsTheMultilineSettings) {
    SetMultilineSettings({1, u""});
    DialogItem& box = *dialog->AddTextBox(u"abcde", 0, 0, Color::White(), font.get(), 1, {Width(u"ab") + 2, 0}, 0, 1);
    Painted(box);
    EXPECT_EQ(box.GetPaintRect().h, 3 * LineHeight() + 2);
}

TEST_F(ItemTextTest, AnInputKeepsWhatFitsItsBox) {
    // A box one pixel narrower than its text plus 26 loses the last character, and the emoji goes
    // as a whole, not by half.
    const int margins = 26;
    EXPECT_EQ(AddInput(u"abcdefgh", Width(u"abcd") + margins).GetText(), u"abcd");
    EXPECT_EQ(AddInput(u"abcdefgh", Width(u"abcd") + margins - 1).GetText(), u"abc");
    EXPECT_EQ(AddInput(u"ab\U0001F600", Width(u"ab\U0001F600") + margins - 1).GetText(), u"ab");
    EXPECT_EQ(AddInput(u"abc", 0).GetText(), u"");
}

TEST_F(ItemTextTest, AMaskedInputShowsOnlyItsMaskAndItsCaret) {
    DialogItem& input = AddInput(u"pass", 180, u'*');
    const auto expected = BlankCanvas();
    expected->FillRect({10, 10, 180, 24}, Color::DarkGreen());
    Write(*expected, u"****", 17, 13);
    EXPECT_TRUE(SamePixels(*Painted(input), *expected));

    input.SetCaret(true);
    // The caret stands after the width of the mask, not after that of "pass".
    expected->FillRect({17 + Width(u"****"), 13, 3, 18}, Color::White());
    EXPECT_TRUE(SamePixels(*Painted(input), *expected));
    EXPECT_EQ(input.GetText(), u"pass");
}

TEST_F(ItemTextTest, InsertedTextIsTakenWholeOrNotAtAll) {
    // An empty result stands for a refusal that leaves "Players" as it was. The limit is 10
    // characters: "a b" fills it exactly, while "abcd" would make 11 and is not cut to fit.
    const struct {
        std::u16string inserted;
        bool alphaNumeric, capitals;
        std::u16string result;
    } cases[] = {
        {u"a b", true, false, u"Playersa b"}, {u"a_1", true, true, u"PlayersA_1"},   {u"abcd", true, false, u""},
        {u"a-b", true, false, u""},           {u"a-b", false, false, u"Playersa-b"}, {u"\u00e9", false, false, u""},
        {u"", true, false, u"Players"},
    };
    for (const auto& c : cases) {
        DialogItem& input = AddInput(u"Players");
        input.SetAlphaNumericOnly(c.alphaNumeric);
        input.SetUppercaseOnly(c.capitals);
        EXPECT_EQ(input.InsertText(c.inserted), !c.result.empty());
        EXPECT_EQ(input.GetText(), c.result.empty() ? u"Players" : c.result);
    }
}

TEST_F(ItemTextTest, ACompositionShowsInRedAfterTheTypedTextAndCommitsIntoIt) {
    ImeHandler ime;
    Application::SetIme(&ime);
    dialog->InitBackground(NewImage(SolidPicture(8, 8, 'K')), false);
    DialogItem& input = AddInput(u"Jo");
    dialog->AddImage(NewImage(SolidPicture(190, 1, 'K')), 0, 40, 1, 0, false, 0, 1, 0);
    dialog->Show(CastMemberDialog::kNoStockButtons, 0, kOrigin, kOrigin, false);
    input.GetIme(&ime);

    InputMethod_PostEvent(ImeMessage::On, nullptr, 0);
    Frame();
    // The size counts bytes, two for each UTF-16 unit, so "HH" gives 4.
    InputMethod_PostEvent(ImeMessage::Change, u"HH", 4);
    RunFor(1500);
    // A key typed during a composition must not reach the input: the final text is "John", without
    // an x.
    Type(u"x");
    SaveScreen("composition");
    EXPECT_TRUE(MatchesFullRepaint());

    const int left = input.GetScreenX() + 7 + Width(u"Jo");
    const int top = input.GetScreenY() + 3;
    EXPECT_EQ(std::pair(ime.GetCastMemberText()->GetX(), ime.GetCastMemberText()->GetY()), std::pair(left, top));
    std::vector<uint32_t> row;
    // Smoothed edges blend the colours, so one nearly red pixel in the row through the stems of
    // "HH" is enough.
    for (int x = 0; x < Width(u"HH"); ++x) row.push_back(Pixel(left + x, top + LineHeight() / 2 - 1));
    EXPECT_THAT(row, testing::Contains(IsNearColor(kRed, 70)));
    input.SetCaret(true);
    EXPECT_EQ(RgbAt(*Painted(input), 17 + Width(u"Jo") + Width(u"HH"), 20), kRed);

    InputMethod_PostEvent(ImeMessage::Commit, u"hn", 4);
    InputMethod_PostEvent(ImeMessage::Change, u"dropped", 4);
    RunFor(50);
    EXPECT_EQ(input.GetText(), u"John");
    EXPECT_TRUE(MatchesFullRepaint());

    const Weak<CastMemberText> composition = ime.GetCastMemberText();
    delete dialog.Get();
    RunFor(50);
    EXPECT_FALSE(composition);
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(ItemTextTest, OnlyTheFirstInputGetsTheHandlerWhichMayDieBeforeIt) {
    auto ime = std::make_unique<ImeHandler>();
    DialogItem& first = AddInput(u"a");
    DialogItem& second = AddInput(u"b");
    first.GetIme(ime.get());
    second.GetIme(ime.get());
    // Asking again must not lose the composition that is under way.
    first.GetIme(ime.get());
    InputMethod_PostEvent(ImeMessage::Change, u"x", 2);
    ime->ImeCheck();

    // The second input never got the handler, so its release adds nothing; the first one's release
    // turns the composed x into text, giving "ax" and "b".
    second.ReleaseIme();
    first.ReleaseIme();
    EXPECT_EQ(first.GetText() + second.GetText(), u"axb");

    second.GetIme(ime.get());
    const Weak<CastMemberText> composition = ime->GetCastMemberText();
    ASSERT_TRUE(composition);
    // The handler dies while the second input still uses it; painting and the next frame must then
    // do without it.
    ime.reset();
    Painted(second);
    Frame();
    EXPECT_FALSE(composition);
}

}  // namespace
}  // namespace Kv::Test
