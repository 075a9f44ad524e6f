/*
 * Runs MergeDirtyRects on hand-written lists and on random ones, where a slower merge that
 * compares pairs serves as the reference. Rectangles travel as arrays of x, y, width and height,
 * so two lists compare with == and a difference in order fails too.
 */
#include "app/DirtyRectMerge.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "foundation/Rectangle.h"

namespace Kv {
namespace {

using Rects = std::vector<std::array<int, 4>>;

Rectangle ToRectangle(const std::array<int, 4>& r) {
    return {r[0], r[1], r[2], r[3]};
}
std::array<int, 4> ToArray(const Rectangle& r) {
    return {r.x, r.y, r.w, r.h};
}

Rects Merged(const Rects& input) {
    std::vector<Rectangle*> list;
    for (const auto& r : input) list.push_back(new Rectangle(ToRectangle(r)));
    MergeDirtyRects(list);

    Rects result;
    for (const Rectangle* r : list) {
        result.push_back(ToArray(*r));
        delete r;
    }
    return result;
}

// Passes repeat until one removes nothing, because a union can reach a rectangle that an earlier
// comparison left alone. The one at i grows in place, so a merged rectangle keeps the place of its
// earliest member.
Rects MergedPairByPair(Rects rects) {
    for (size_t before = 0; before != rects.size();) {
        before = rects.size();
        for (size_t i = 0; i < rects.size(); ++i) {
            std::erase_if(rects, [&, j = size_t{0}](const auto& other) mutable {
                if (j++ <= i || !ToRectangle(rects[i]).QuickIntersects(ToRectangle(other))) return false;
                rects[i] = ToArray(ToRectangle(rects[i]) + ToRectangle(other));
                return true;
            });
        }
    }
    return rects;
}

TEST(DirtyRectMergeTest, MergesWhatTouchesAndWhatOnlyTheUnionTouches) {
    EXPECT_EQ(Merged({{0, 0, 10, 10}, {50, 50, 5, 5}, {10, 10, 5, 5}}), (Rects{{0, 0, 15, 15}, {50, 50, 5, 5}}));
    EXPECT_EQ(Merged({{0, 0, 10, 10}, {11, 0, 5, 5}}), (Rects{{0, 0, 10, 10}, {11, 0, 5, 5}}));
    // The first touches neither of the others; the second and third join to {0, 0, 30, 25}, which
    // covers it.
    EXPECT_EQ(Merged({{5, 0, 2, 2}, {0, 20, 30, 5}, {25, 0, 5, 25}}), (Rects{{0, 0, 30, 25}}));
}

TEST(DirtyRectMergeTest, AgreesInResultAndOrderWithComparingEveryPair) {
    // The fixed seed gives the same rectangles on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    const auto upTo = [&](int limit) { return 1 + static_cast<int>(random() % limit); };
    for (int round = 0; round < 300; ++round) {
        const int size = upTo(60);
        Rects rects(upTo(150));
        for (auto& r : rects) r = {upTo(500), upTo(400), upTo(size), upTo(size)};
        ASSERT_EQ(Merged(rects), MergedPairByPair(rects)) << "round " << round;
    }
}

}  // namespace
}  // namespace Kv
