/*
 * Does rectangle and point geometry, mostly by splitting a rectangle into a `Span` of columns and
 * one of rows, so that a rule is written for one axis and applied to both. A span's end is
 * exclusive: its last position is `End() - 1`. Adding or subtracting a `Dimension` changes the
 * size, while between two rectangles "+" gives the bounding box and "-" the overlap.
 */
#include "foundation/Rectangle.h"

#include <algorithm>

namespace Kv {
namespace {

/// The columns or the rows of a rectangle.
struct Span {
    int16_t start;
    int16_t length;

    int End() const { return start + length; }
    bool Holds(int position) const { return position >= start && position < End(); }
    // Misses an overlap when `other` is longer and sticks out on both sides: neither end of 0..9
    // lies in 3..4. `Intersects` therefore sorts the spans by length first.
    bool HoldsAnEndOf(Span other) const { return Holds(other.start) || Holds(other.End() - 1); }

    /// As `Holds`, but measuring the distance from the start in 16 bits.
    bool HoldsWrapped(int position) const {
        // The cast drops multiples of 65536: with start 0 and length 10, position 65541 is at
        // distance 5 and counts as inside.
        const auto distance = static_cast<int16_t>(WrappingSubtract(position, start));
        return distance >= 0 && distance < length;
    }

    Span Inset(int before, int after) const {
        // Insets of 2 and 3 turn start 10, length 20 into start 12, length 15. Negative ones
        // enlarge the span.
        return {static_cast<int16_t>(int64_t{start} + before), static_cast<int16_t>(int64_t{length} - before - after)};
    }

    // The upper limit is applied last, so an empty span at 5 gives 4; `std::clamp` would be
    // undefined there.
    int Clip(int position) const { return std::min(std::max<int>(position, start), End() - 1); }

    int Wrap(int position) const {
        // `length` must not be 0. The remainder takes the sign of the distance: with start 10 and
        // length 5, position 8 gives -2, which becomes 3 and thus 13.
        const auto remainder = static_cast<int>((int64_t{position} - start) % length);
        return start + (remainder < 0 ? remainder + length : remainder);
    }
};

Span Columns(const Rectangle& rect) {
    return {rect.x, rect.w};
}

Span Rows(const Rectangle& rect) {
    return {rect.y, rect.h};
}

}  // namespace

int Rectangle::_screenW = 0;
int Rectangle::_screenH = 0;

Rectangle Rectangle::operator+(const Dimension& amount) const {
    return {x, y, WrappingAdd(w, amount.w), WrappingAdd(h, amount.h)};
}

Rectangle Rectangle::operator-(const Dimension& amount) const {
    return {x, y, WrappingSubtract(w, amount.w), WrappingSubtract(h, amount.h)};
}

Rectangle Rectangle::operator+(const Rectangle& other) const {
    // An empty operand still counts with its position: one at 0, 0 stretches the box to there.
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int width = std::max(x + w, other.x + other.w) - left;
    const int height = std::max(y + h, other.y + other.h) - top;
    if (width < 1 || height < 1) return {};
    return {left, top, width, height, std::max(life, other.life)};
}

Rectangle Rectangle::operator-(const Rectangle& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + w, other.x + other.w);
    const int bottom = std::min(y + h, other.y + other.h);
    // Rectangles that merely touch do not overlap: columns 0..9 and 10..19 give left 10 and right
    // 10.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool Rectangle::Contains(int px, int py) const {
    return Columns(*this).HoldsWrapped(px) && Rows(*this).HoldsWrapped(py);
}

bool Rectangle::Intersects(const Rectangle& a, const Rectangle& b, int m1, int, int m3, int, int m5, int, int m7, int) {
    // The margins follow the widths, not the argument order: `m1` and `m3` inset the narrower
    // rectangle, which is `a` when both are equal. Rows are sorted separately by height and get no
    // inset.
    const Span narrow = Columns(a.w <= b.w ? a : b).Inset(m1, m3);
    const Span wide = Columns(a.w <= b.w ? b : a).Inset(m5, m7);
    const Span low = Rows(a.h <= b.h ? a : b);
    const Span tall = Rows(a.h <= b.h ? b : a);
    return wide.HoldsAnEndOf(narrow) && tall.HoldsAnEndOf(low);
}

KvPoint Rectangle::Clip(const KvPoint& point) const {
    return {Columns(*this).Clip(point.x), Rows(*this).Clip(point.y)};
}

KvPoint Rectangle::Wrap(const KvPoint& point) const {
    if (IsEmpty()) return {};
    return {Columns(*this).Wrap(point.x), Rows(*this).Wrap(point.y)};
}

void Rectangle::SetScreenWH(int width, int height) {
    _screenW = width;
    _screenH = height;
}

}  // namespace Kv
