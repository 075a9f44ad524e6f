#include <gtest/gtest.h>

#include <climits>

#include "foundation/Color.h"
#include "foundation/Dimension.h"
#include "foundation/KvPoint.h"
#include "foundation/Rectangle.h"

namespace {

using Kv::Rectangle;

static_assert(!std::is_convertible_v<Color&, bool> && !std::is_convertible_v<Color, bool>);

TEST(ColorTest, EachOperatorHasItsOwnRuleForOverflowAndAlpha) {
    const Color color(200, 100, 50, 7);
    EXPECT_EQ(color + Color(100, 100, 100, 250), Color(255, 200, 150, 255));
    EXPECT_EQ(color - Color(201, 5, 50, 2), Color(0, 95, 0, 5));
    EXPECT_EQ(color * Color(255, 128, 0, 0), Color(200, 50, 0, 7));
    EXPECT_EQ(color * 2, Color(144, 200, 100, 7));
    EXPECT_EQ(color / 3, Color(66, 33, 16, 7));
    for (const Color& cleared : {color * 0, color * -1, color / 0, color / -3}) EXPECT_EQ(cleared, Color(0, 0, 0, 0));

    EXPECT_EQ(Color(1, 2, 6, 4) | Color(4, 4, 4, 200), Color(5, 6, 6, 4));
    EXPECT_EQ(Color(1, 2, 6, 4) & Color(4, 4, 4, 200), Color(0, 0, 4, 4));
    EXPECT_EQ(Color(1, 2, 6, 4) ^ Color(4, 4, 4, 200), Color(5, 6, 2, 4));
    EXPECT_EQ(~Color(0, 255, 15, 9), Color(255, 0, 240, 9));
    EXPECT_EQ(Color::LightCyan(0x21, 0x41), Color(0x21, 0x61, 0x61, 255));

    EXPECT_TRUE(color.Equals(Color(200, 100, 50)));
    EXPECT_NE(color, Color(200, 100, 50));
}

TEST(ColorTest, FactoriesTakeEveryComponentFromTheirArguments) {
    constexpr uint8_t v = 0x41;
    constexpr uint8_t l = 0x21;
    constexpr uint8_t lv = l | v;
    const std::pair<Color, Color> cases[] = {
        {Color::Red(v), {v, 0, 0}},
        {Color::DarkRed(v), {v, 0, 0}},
        {Color::Green(v), {0, v, 0}},
        {Color::DarkGreen(v), {0, v, 0}},
        {Color::Blue(v), {0, 0, v}},
        {Color::DarkBlue(v), {0, 0, v}},
        {Color::Yellow(v), {v, v, 0}},
        {Color::DarkYellow(v), {v, v, 0}},
        {Color::Cyan(v), {0, v, v}},
        {Color::DarkCyan(v), {0, v, v}},
        {Color::Magenta(v), {v, 0, v}},
        {Color::DarkMagenta(v), {v, 0, v}},
        {Color::White(v), {v, v, v}},
        {Color::LightGray(v), {v, v, v}},
        {Color::DarkGray(v), {v, v, v}},
        {Color::Black(v), {v, v, v}},
        {Color::Black(0), {0, 0, 0}},
        {Color::LightRed(l, v), {lv, l, l}},
        {Color::LightGreen(l, v), {l, lv, l}},
        {Color::LightBlue(l, v), {l, l, lv}},
        {Color::LightYellow(l, v), {lv, lv, l}},
        {Color::LightCyan(l, v), {l, lv, lv}},
        {Color::LightMagenta(l, v), {lv, l, lv}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.first, c.second);
        EXPECT_EQ(c.first.a, 255);
    }
}

TEST(ColorTest, HandsItsOwnBytesToSdl) {
    Color color(1, 2, 3, 4);
    SDL_Color* view = color;
    view->b = 9;
    EXPECT_EQ(view->unused, 4);

    const SDL_Color copy = color;
    EXPECT_EQ(Color(copy.r, copy.g, copy.b, copy.unused), Color(1, 2, 9, 4));
}

TEST(KvPointTest, ArithmeticIsDefinedForEveryOperand) {
    EXPECT_EQ(2 * (KvPoint(5, 1) - KvPoint(2, 3)) + KvPoint(1, 1), KvPoint(7, -3));
    EXPECT_EQ(KvPoint(-7, 7) / 2, KvPoint(-3, 3));
    EXPECT_EQ(KvPoint(-7, 7) / 0, KvPoint(0, 0));
    EXPECT_EQ(KvPoint(INT_MIN, 1) / -1, KvPoint(INT_MIN, -1));
    EXPECT_EQ(KvPoint(INT_MAX, 0).Move(1, 1), KvPoint(INT_MIN, 1));
}

TEST(DimensionTest, ClassifiesItsShape) {
    const std::pair<Dimension, int> cases[] = {{{0, 5}, 0}, {{5, -1}, 0}, {{5, 3}, 1}, {{3, 5}, 2}, {{4, 4}, 3}};
    for (const auto& [size, shape] : cases) EXPECT_EQ(size.Shape(), shape);
}

TEST(RectangleTest, CombinesAndTestsOverlap) {
    const Rectangle square(0, 0, 10, 10);
    const struct {
        Rectangle other, both, common;
        bool touches, overlaps;
    } cases[] = {
        {{5, -2, 10, 4}, {0, -2, 15, 12}, {5, 0, 5, 2}, true, true},
        {{-5, 4, 20, 2}, {-5, 0, 20, 10}, {0, 4, 10, 2}, true, true},
        {{10, 0, 5, 5}, {0, 0, 15, 10}, {}, true, false},
        {{0, 11, 5, 5}, {0, 0, 10, 16}, {}, false, false},
        {{20, 20, 0, 0}, {0, 0, 20, 20}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        for (const auto& [a, b] : {std::pair(square, c.other), std::pair(c.other, square)}) {
            EXPECT_EQ(a + b, c.both);
            EXPECT_EQ(a - b, c.common);
            EXPECT_EQ(a.QuickIntersects(b), c.touches);
            EXPECT_EQ(a.Intersects(b), c.overlaps);
        }
    }
}

TEST(RectangleTest, MarginsNarrowTheColumnsByWidthNotByOrder) {
    const Rectangle wide(0, 0, 10, 10);
    const Rectangle narrow(8, 8, 5, 5);
    EXPECT_TRUE(wide.Intersects(narrow, 1));
    EXPECT_FALSE(wide.Intersects(narrow, 2));
    EXPECT_FALSE(narrow.Intersects(wide, 0, 0, 0, 0, 0, 0, 2, 0));
    EXPECT_TRUE(narrow.Intersects(wide, 0, 9, 2, 9, 2, 9, 0, 9));
}

TEST(RectangleTest, LifeBelongsToTheObject) {
    Rectangle dying(0, 0, 1, 1);
    Rectangle lasting(5, 5, 1, 1);
    dying.life = 1;
    lasting.life = 5;
    EXPECT_EQ(Rectangle(lasting).life, 2);
    EXPECT_EQ((dying + lasting).life, 5);
    EXPECT_EQ((lasting - lasting).life, 2);
    EXPECT_EQ((dying += lasting).life, 1);
    EXPECT_EQ((dying = lasting).life, 1);
    EXPECT_EQ(lasting.SetEmpty().life, 2);
}

TEST(RectangleTest, MovesAndResizesInSixteenBits) {
    const Rectangle rect(10, 20, 5, 6);
    EXPECT_EQ(KvPoint(1, 2) - rect, Rectangle(9, 18, 5, 6));
    EXPECT_EQ(KvPoint(32760, 65536) + rect, Rectangle(-32766, 20, 5, 6));
    EXPECT_EQ(rect + Dimension(3, 1) - Dimension(1, 4), Rectangle(10, 20, 7, 3));
    EXPECT_EQ(Rectangle(rect.SdlRect()), rect);
    EXPECT_TRUE(Rectangle(SDL_Rect{0, 0, 40000, 1}).IsEmpty());
}

TEST(RectangleTest, PlacesPoints) {
    const Rectangle rect(10, 10, 5, 5);
    EXPECT_TRUE(rect.Contains(10, 14));
    EXPECT_FALSE(rect.Contains(15, 12));
    EXPECT_FALSE(rect.Contains(12, 9));
    EXPECT_TRUE(Rectangle(32760, 0, 20, 10).Contains(-32760, 5));

    EXPECT_EQ(rect.Clip({50, -3}), KvPoint(14, 10));
    EXPECT_EQ(Rectangle(4, 4, 0, 0).Clip({0, 9}), KvPoint(3, 3));
    EXPECT_EQ(rect.Wrap({9, 25}), KvPoint(14, 10));
    EXPECT_EQ(rect.Wrap({INT_MIN, INT_MAX}), KvPoint(12, 12));
    EXPECT_EQ(Rectangle(4, 4, 0, 5).Wrap({1, 1}), KvPoint(0, 0));
}

TEST(RectangleTest, IsOnScreenWithOnePixel) {
    Rectangle::SetScreenWH(800, 600);
    EXPECT_TRUE(Rectangle(799, 599, 1, 1).OnScreen());
    EXPECT_TRUE(Rectangle(-10, -10, 11, 11).OnScreen());
    const Rectangle unseen[] = {{800, 0, 9, 9}, {0, 600, 9, 9}, {-9, 0, 9, 9}, {0, -9, 9, 9}, {5, 5, 0, 9}};
    for (const Rectangle& rect : unseen) EXPECT_FALSE(rect.OnScreen()) << rect.x << "," << rect.y;
}

}  // namespace
