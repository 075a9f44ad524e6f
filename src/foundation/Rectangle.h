#pragma once

#include <SDL_video.h>

#include <cstdint>

#include "foundation/Api.h"
#include "foundation/Dimension.h"
#include "foundation/KvPoint.h"

namespace Kv {

/// A rectangle of signed 16-bit fields. Every value that is stored in one keeps its low 16 bits.
///
/// `life` belongs to the object, not to its value: every constructor starts it afresh, the copy constructor too (so
/// does a growing vector), and assignment leaves it alone.
class KORVANE_API Rectangle {
public:
    static constexpr int16_t kInitialLife = 2;

    Rectangle() = default;
    explicit Rectangle(int x, int y = 0, int w = 0) : Rectangle(x, y, w, 0) {}
    Rectangle(int x, int y, int w, int h) : Rectangle(x, y, w, h, kInitialLife) {}
    Rectangle(const Rectangle& other) : Rectangle(other.x, other.y, other.w, other.h) {}
    Rectangle(const SDL_Rect& rect) : Rectangle(rect.x, rect.y, rect.w, rect.h) {}
    /// The pointers must not be null.
    explicit Rectangle(const Rectangle* other) : Rectangle(*other) {}
    explicit Rectangle(const SDL_Rect* rect) : Rectangle(*rect) {}
    virtual ~Rectangle() = default;

    Rectangle& operator=(const Rectangle& other) { return Set(other.x, other.y, other.w, other.h); }
    Rectangle& Copy(const Rectangle& other) { return *this = other; }

    /// The origin.
    operator KvPoint() const { return {x, y}; }
    /// Refreshes the scratch copy `sdlRect` and points to it. What SDL writes there does not change the rectangle.
    SDL_Rect* SdlRect() const {
        sdlRect = {x, y, static_cast<Uint16>(w), static_cast<Uint16>(h)};
        return &sdlRect;
    }

    Rectangle& Set(int newX, int newY, int width, int height) { return SetPoint(newX, newY).SetDim(width, height); }
    Rectangle& SetPoint(int newX, int newY) {
        x = static_cast<int16_t>(newX);
        y = static_cast<int16_t>(newY);
        return *this;
    }
    Rectangle& SetDim(int width, int height) {
        w = static_cast<int16_t>(width);
        h = static_cast<int16_t>(height);
        return *this;
    }
    /// Also starts `life` afresh.
    Rectangle& SetEmpty() {
        life = kInitialLife;
        return Set(0, 0, 0, 0);
    }

    /// Moves to a place; `Offset` moves by an amount.
    Rectangle& Move(int newX, int newY) { return SetPoint(newX, newY); }
    Rectangle& Move(const KvPoint& origin) { return SetPoint(origin.x, origin.y); }
    Rectangle& Offset(int dx, int dy) { return SetPoint(WrappingAdd(x, dx), WrappingAdd(y, dy)); }
    Rectangle& Offset(const KvPoint& amount) { return Offset(amount.x, amount.y); }
    Rectangle& operator+=(const KvPoint& amount) { return Offset(amount); }
    Rectangle& operator-=(const KvPoint& amount) { return Offset(-amount); }
    Rectangle operator+(const KvPoint& amount) const { return Rectangle(*this) += amount; }
    Rectangle operator-(const KvPoint& amount) const { return Rectangle(*this) -= amount; }

    /// Grown or shrunk at the same origin.
    Rectangle operator+(const Dimension& amount) const;
    Rectangle operator-(const Dimension& amount) const;

    /// The union, with the longer of the two lives. An empty operand counts: its origin is enclosed too.
    Rectangle operator+(const Rectangle& other) const;
    /// The intersection; (0, 0, 0, 0) when there is none.
    Rectangle operator-(const Rectangle& other) const;
    Rectangle& Union(const Rectangle& other) { return *this = *this + other; }
    Rectangle& Intersect(const Rectangle& other) { return *this = *this - other; }
    Rectangle& operator+=(const Rectangle& other) { return Union(other); }
    Rectangle& operator-=(const Rectangle& other) { return Intersect(other); }

    bool operator==(const Rectangle& other) const {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
    bool IsEmpty() const { return w < 1 || h < 1; }
    /// The right and bottom edges are outside.
    bool Contains(int px, int py) const;
    bool Contains(const KvPoint& point) const { return Contains(point.x, point.y); }

    /// Rectangles that only touch count as intersecting.
    bool QuickIntersects(const Rectangle& other) const {
        return x <= other.x + other.w && y <= other.y + other.h && x + w >= other.x && y + h >= other.y;
    }
    /// Whether `a` and `b` share a pixel, once the narrower one has lost `m1` columns on its left and `m3` on its
    /// right, and the wider one `m5` and `m7`. The even margins have no effect.
    static bool Intersects(const Rectangle& a, const Rectangle& b, int m1 = 0, int m2 = 0, int m3 = 0, int m4 = 0,
                           int m5 = 0, int m6 = 0, int m7 = 0, int m8 = 0);
    bool Intersects(const Rectangle& other, int m1 = 0, int m2 = 0, int m3 = 0, int m4 = 0, int m5 = 0, int m6 = 0,
                    int m7 = 0, int m8 = 0) const {
        return Intersects(*this, other, m1, m2, m3, m4, m5, m6, m7, m8);
    }

    /// The nearest point inside.
    KvPoint Clip(const KvPoint& point) const;
    /// The point moved inside by whole widths and heights; (0, 0) for an empty rectangle.
    KvPoint Wrap(const KvPoint& point) const;

    /// Whether any pixel lies on a screen of the size given to `SetScreenWH`.
    bool OnScreen() const { return !IsEmpty() && x < _screenW && y < _screenH && x + w >= 1 && y + h >= 1; }
    static void SetScreenWH(int width, int height);

    mutable SDL_Rect sdlRect{};
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
    /// The frames for which a dirty rectangle stays in its list.
    int16_t life = kInitialLife;

private:
    Rectangle(int x, int y, int w, int h, int16_t life) : life(life) { Set(x, y, w, h); }

    static int _screenW;
    static int _screenH;
};

/// Both give `rect` moved, by `amount` and by its opposite.
inline Rectangle operator+(const KvPoint& amount, const Rectangle& rect) {
    return rect + amount;
}
inline Rectangle operator-(const KvPoint& amount, const Rectangle& rect) {
    return rect - amount;
}

}  // namespace Kv
