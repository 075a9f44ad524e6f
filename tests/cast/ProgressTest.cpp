/*
 * Tests a progress bar by measuring the bounding box of each colour on screen and by comparing
 * single pixels with the expected blend. The fixture's bar is 102 x 40 at (100, 100), and its
 * one-pixel border leaves an inside of 100 x 38, so one percent is one column. Several tests also
 * compare the screen with a full repaint.
 */
#include "cast/CastMemberProgress.h"
#include "cast/WidgetFixture.h"

namespace Kv::Test {
namespace {

class ProgressTest : public WidgetFixture {
protected:
    void SetUp() override {
        StartWithFont();
        bar = new CastMemberProgress(&Stage(), font, kWhiteInk, kGreenInk, 102, 40, 100, 100, 5);
    }

    Rectangle InkAfterAFrame(uint32_t rgb) {
        Frame();
        EXPECT_TRUE(MatchesFullRepaint());
        return Ink(rgb, {40, 60, 240, 120});
    }

    CastMemberProgress* bar = nullptr;
};

TEST_F(ProgressTest, TheFillIsAShareOfTheInside) {
    bar->SetUnderColor(kBlueInk);
    EXPECT_EQ(InkAfterAFrame(kWhite), Rectangle(100, 100, 102, 40));
    EXPECT_EQ(InkAfterAFrame(kBlue), Rectangle(101, 101, 100, 38));

    // Values outside 0 to 100 are clamped: 250 fills all 100 columns and -3 none.
    for (const auto& [percent, filled] : {std::pair{50, 50}, {1, 1}, {250, 100}, {-3, 0}}) {
        bar->SetPercent(percent);
        EXPECT_EQ(InkAfterAFrame(kGreen).w, filled);
    }

    bar->SetUnderColor(Color(254, 0, 254, 255));
    bar->UseTransparency(false);
    Frame();
    EXPECT_TRUE(ShowsBackground(150, 120));
}

TEST_F(ProgressTest, TheCaptionKeepsItsFirstPlaceUntilItIsRecentred) {
    bar->RecenterText();
    bar->SetText(Blocks(2));
    bar->SetTextColor(kRedInk);
    const Rectangle first = InkAfterAFrame(kRed);
    const int firstCentre = first.x + first.w / 2;
    // The bar's centre is 100 + 51 = 151. The caption sits 10 to the left of it until
    // RecenterText() is called with the text in place.
    EXPECT_NEAR(firstCentre, 151 - 10, 1);

    // The number is capped at 100 and appended to the caption, but does not move the fill.
    bar->SetText(Blocks(1), 420);
    const Rectangle numbered = InkAfterAFrame(kRed);
    EXPECT_EQ(numbered.x, first.x);
    EXPECT_NEAR(numbered.w, Width(Blocks(1) + u" 100"), 3);
    EXPECT_TRUE(InkAfterAFrame(kGreen).IsEmpty());

    bar->SetText(Blocks(2));
    bar->RecenterText();
    EXPECT_EQ(InkAfterAFrame(kRed), first + KvPoint(10, 0));
}

TEST_F(ProgressTest, TheCaptionHasItsOwnAlphaOrFollowsTheMember) {
    bar->SetTextColor(kRedInk);
    bar->SetText(Blocks(2));
    bar->SetAlpha(128);
    Frame();
    EXPECT_THAT(Pixel(135, 118), IsBlended(kRed, 128, 135, 118));
    bar->SetTextAlpha(0);
    Frame();
    // Zero makes the caption follow the member's 128: red at half strength over the black inside
    // gives 0x800000, which is then blended with the background along with the bar.
    EXPECT_THAT(Pixel(135, 118), IsBlended(0x800000, 128, 135, 118));
}

TEST_F(ProgressTest, AScaledBarStaysCentredTranslucentAndUpToDate) {
    bar->SetAlpha(128);
    bar->SetScale(2, 0.5);
    Frame();
    // The centre stays put: x is 100 + (102 - 204) / 2 = 49 and y is 100 + (40 - 20) / 2 = 110.
    EXPECT_EQ(bar->GetScaledRect(), Rectangle(49, 110, 204, 20));
    bar->SetPercent(50);
    Frame();
    EXPECT_THAT(Pixel(60, 120), IsBlended(kGreen, 128, 60, 120));
    EXPECT_THAT(Pixel(240, 120), IsBlended(kBlack, 128, 240, 120));
    EXPECT_TRUE(ShowsBackground(150, 105));
}

TEST_F(ProgressTest, ATurnedTranslucentBarIsBlendedOnceWhereverItIsRepainted) {
    bar->SetPercent(100);
    bar->SetAlpha(128);
    bar->SetRotation(90);
    Frame();
    EXPECT_THAT(Pixel(151, 120), IsBlended(kGreen, 128, 151, 120));
    // Upright, the bar reaches only 20 to each side of x 151 and 51 above and below y 120, so both
    // points lie outside.
    EXPECT_TRUE(ShowsBackground(120, 120));
    EXPECT_TRUE(ShowsBackground(151, 60));

    bar->SetDropShadow(-5, 7, kRedInk, 128);
    // The tiles cross the bar and its shadow, so parts of them are repainted, and a part blended
    // twice would differ from a full repaint.
    auto* above = new Tile(&Stage(), {125, 60, 20, 20}, 9);
    auto* below = new Tile(&Stage(), {160, 150, 30, 20}, 9);
    for (int step = 0; step < 6; ++step) {
        if (step == 3) bar->MoveRel(0, 5);
        above->MoveRel(1, 2);
        below->MoveRel(-1, 1);
        Frame();
        EXPECT_TRUE(MatchesFullRepaint()) << "step " << step;
    }
}

TEST_F(ProgressTest, ItCastsAShadowFromItsFirstFrameAndNeedsNoFont) {
    auto* plain = new CastMemberProgress(&Stage(), nullptr, kWhiteInk, kGreenInk, 50, 20, 300, 300, 5);
    plain->SetText(u"unseen");
    plain->RecenterText();
    plain->SetDropShadow(6, 6, kRedInk, 255);
    Frame();
    // The bar ends before (350, 320) and the shadow before (356, 326), so this pixel belongs to
    // the shadow alone.
    EXPECT_THAT(Pixel(352, 322), IsNearColor(kRed));
    EXPECT_EQ(Ink(kWhite, {301, 301, 48, 18}), Rectangle());
}

}  // namespace
}  // namespace Kv::Test
