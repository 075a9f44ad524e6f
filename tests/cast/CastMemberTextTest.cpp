/*
 * Checks text members by looking for their colours on the screen. The ink is red, the hard shadow
 * blue, and green serves for hovering, drop shadows or new ink, so Inked can find each part by its
 * exact colour. A typical test notes where the glyph lies, changes one property and expects the
 * same rectangle moved by a known distance. The test object is itself the button listener and
 * notes the clicks.
 */
#include "cast/CastMemberText.h"

#include <memory>

#include "CastFixture.h"
#include "cast/listeners/ButtonListener.h"
#include "graphics/Font.h"
#include "support/Fonts.h"

namespace Kv::Test {
namespace {

const Color kRedInk(255, 0, 0), kGreenInk(0, 255, 0), kBlueInk(0, 0, 255);

class CastMemberTextTest : public CastFixture, public ButtonListener {
protected:
    void SetUp() override {
        Start();
        // The font is opened after Start and released before Shutdown, so it lives only while the
        // graphics are up.
        font = std::make_unique<Font>(kFontFile, 32);
    }
    void TearDown() override {
        font.reset();
        Shutdown();
    }
    void ButtonClicked(int id, int button) override { calls.push_back(Call("clicked", id, button)); }

    /// Red with a blue shadow, in a box of 200 at (100, 100).
    CastMemberText* AddText(const std::u16string& text, const Color& hover = kRedInk) {
        return new CastMemberText(&Stage(), text, font.get(), kRedInk, hover, kBlueInk, 200, 100, 100, 5);
    }
    /// The box around the pixels of exactly this colour in the next frame; empty when there are none.
    Rectangle Inked(uint32_t rgb) {
        // Draws a frame first, so a change made just before is already visible. Blended pixels do
        // not match, which lets the tests read an empty result as faded or absent.
        Frame();
        std::optional<Rectangle> box;
        for (int y = 80; y < 180; ++y) {
            for (int x = 50; x < 400; ++x) {
                if (Pixel(x, y) == rgb) box = box.value_or(Rectangle(x, y, 1, 1)) + Rectangle(x, y, 1, 1);
            }
        }
        return box.value_or(Rectangle());
    }

    std::unique_ptr<Font> font;
};

TEST_F(CastMemberTextTest, TheTextIsJustifiedInItsBox) {
    CastMemberText* text = AddText(u"HH");
    const Dimension size = font->TextDim(u"HH");
    // The shadow's distance of 1 is added to the box: 201 wide and one row higher than the text.
    EXPECT_EQ(text->GetRect(), Rectangle(100, 100, 201, size.h + 1));
    EXPECT_EQ(text->GetActualWidth(), size.w);
    const Rectangle left = Inked(kRed);
    ASSERT_FALSE(left.IsEmpty());

    // Centred text uses the whole 201, right-aligned text leaves the shadow's column free, and an
    // unknown value such as 9 falls back to the left.
    for (const auto& [justification, offset] : {std::pair(2, (201 - size.w) / 2), {3, 200 - size.w}, {9, 0}}) {
        text->Justify(justification, true);
        text->Repaint();
        EXPECT_EQ(Inked(kRed), left + KvPoint(offset, 0));
    }
}

TEST_F(CastMemberTextTest, TheHardShadowAndTheDropShadowAreSeparate) {
    CastMemberText* text = AddText(u"H");
    // A new distance does not resize the member by itself; the next SetText does, to 200 + 4.
    text->SetShadowDist(4);
    EXPECT_EQ(text->GetW(), 201);
    text->SetText(u"H");
    EXPECT_EQ(text->GetW(), 204);
    text->SetDropShadow(30, 20, kGreenInk, 255);
    const Rectangle glyph = Inked(kRed);
    EXPECT_EQ(Inked(kBlue), glyph + KvPoint(4, 4));
    // A silhouette takes in the soft column on either side of the glyph.
    EXPECT_EQ(Inked(kGreen), glyph + KvPoint(29, 20) + Dimension(2, 0));

    text->SetExtraShadow(true);
    text->Repaint();
    // The extra shadow makes the blue area one pixel wider and one higher.
    EXPECT_EQ(Inked(kBlue), glyph + KvPoint(4, 4) + Dimension(1, 1));
    SaveShot(Manager().GetSurface(), "text-member");

    // This takes away only the hard shadow; the green drop shadow stays.
    text->SetNoShadow(true);
    text->Repaint();
    EXPECT_TRUE(Inked(kBlue).IsEmpty());
    EXPECT_FALSE(Inked(kGreen).IsEmpty());
}

TEST_F(CastMemberTextTest, ASecondColourMakesItAButton) {
    // With the same colour for both states the member takes no input. A different second colour
    // turns on hovering and clicks.
    EXPECT_FALSE(AddText(u"")->AllowInput());
    CastMemberText* text = AddText(u"H", kGreenInk);
    text->SetID(7);
    text->SetButtonListener(this);
    const Rectangle glyph = Inked(kRed);

    MovePointer(110, 110);
    EXPECT_EQ(Inked(kGreen), glyph);
    Press(110, 110);
    MovePointer(500, 500);
    EXPECT_EQ(Inked(kRed), glyph);
    Release(500, 500);
    Click(110, 110, SDL_BUTTON_RIGHT);
    // Only the right click counts, as button 3: the first press was released away from the text.
    EXPECT_EQ(Heard(), Calls{"clicked 7 3"});

    // A new hover image shows the normal one until the pointer comes again.
    MovePointer(500, 500);
    MovePointer(110, 110);
    EXPECT_EQ(Inked(kGreen), glyph);
    text->SetColor2(kGreenInk);
    EXPECT_EQ(Inked(kRed), glyph);
    MovePointer(500, 500);
    MovePointer(110, 110);
    EXPECT_EQ(Inked(kGreen), glyph);

    CastMemberText* plain = AddText(u"");
    // Here the second colour equals the first, yet setting it explicitly makes a button, unlike
    // passing equal colours to the constructor.
    plain->SetColor2(kRedInk);
    EXPECT_TRUE(plain->AllowInput() && plain->AllowClicks());
}

TEST_F(CastMemberTextTest, ANegativeShadowDistanceCastsUpAndLeftAndStillWidens) {
    CastMemberText* text = AddText(u"H");
    text->Justify(Justification::Center, false);
    text->SetShadowDist(-4);
    text->SetText(u"H");
    // The sign only gives the direction. The size grows by 4 both ways, as for a positive
    // distance, and the blue glyph lies up and left of the red one.
    EXPECT_EQ(text->GetRect(), Rectangle(100, 100, 204, font->TextDim(u"H").h + 4));
    const Rectangle glyph = Inked(kRed);
    EXPECT_EQ(Inked(kBlue), glyph - KvPoint(4, 4));
}

TEST_F(CastMemberTextTest, NumbersAreShownPlainOrGrouped) {
    CastMemberText* text = AddText(u"");
    const struct {
        int number;
        bool grouped;
        std::u16string shown;
    } numbers[] = {{1234567, false, u"1234567"}, {1234567, true, u"1,234,567"}, {-1234, true, u"-1,234"}};
    for (const auto& [number, grouped, shown] : numbers) {
        text->SetTextNumber(number, grouped);
        // Groups are counted from the right and the sign stands apart from them, so -1234 becomes
        // -1,234. The text width must follow each new number.
        EXPECT_EQ(text->GetText(), shown);
        EXPECT_EQ(text->GetTextW(), font->TextDim(shown).w);
    }
}

TEST_F(CastMemberTextTest, AFadedTextStaysFadedWhenItChanges) {
    CastMemberText* text = AddText(u"H");
    text->SetAlpha(100);
    // At alpha 100 red is mixed with the background, so no pixel has the pure colour. New text and
    // new ink rebuild the image, which must take over the alpha; pure green would reveal one that
    // did not.
    EXPECT_TRUE(Inked(kRed).IsEmpty());
    text->SetTextNumber(-1234, false);
    EXPECT_EQ(text->GetText(), u"-1234");
    EXPECT_TRUE(Inked(kRed).IsEmpty());
    text->SetColorBoth(kGreenInk);
    EXPECT_TRUE(Inked(kGreen).IsEmpty());
    text->SetAlpha(255);
    EXPECT_FALSE(Inked(kGreen).IsEmpty());
}

TEST_F(CastMemberTextTest, PartialRepaintsNeitherBlendTwiceNorLeaveShadowsBehind) {
    // The text is wider than its box, so when centred it can run over both sides, just where the
    // tiles pass.
    CastMemberText* text = AddText(u"Far too wide for its narrow box");
    text->Justify(Justification::Center, true);
    text->SetDropShadow(-5, 7, kGreenInk, 128);
    text->SetAlpha(160);
    auto* left = new Tile(&Stage(), {90, 105, 20, 20}, 9);
    auto* right = new Tile(&Stage(), {290, 105, 40, 20}, 9);
    for (int step = 0; step < 6; ++step) {
        // Until here only the tiles force repaints in parts of the translucent text, where drawing
        // twice would show as stronger colour. Now the text moves as well and has to clear its old
        // shadow.
        if (step == 3) text->MoveRel(0, 5);
        left->MoveRel(1, 1);
        right->MoveRel(1, 1);
        Frame();
        EXPECT_TRUE(MatchesFullRepaint()) << "step " << step;
    }
}

TEST_F(CastMemberTextTest, WithoutAFontNothingIsDrawnUntilOneIsSet) {
    auto* text = new CastMemberText;
    text->SetCast(&Stage());
    text->Move(100, 100, false);
    text->SetDropShadow(2, 2, kGreenInk, 255);
    // The null font is accepted, and so are shadow and alpha: they are kept until SetFont supplies
    // something to draw with.
    text->Init(u"H", nullptr, kRedInk, kRedInk, kBlueInk, 50);
    text->SetAlpha(255);
    EXPECT_TRUE(Inked(kRed).IsEmpty());
    EXPECT_EQ(text->GetActualWidth(), 0);

    text->SetFont(font.get());
    EXPECT_FALSE(Inked(kRed).IsEmpty());
}

}  // namespace
}  // namespace Kv::Test
