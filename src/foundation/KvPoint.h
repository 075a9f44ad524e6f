/*
 * Holds two ints and funnels its arithmetic through a few members: `Subtract` goes through `Add`,
 * `Add` through `Move`, and `Move` and `Scale` through `Set`. Named operations and compound
 * operators change the point and return it for chaining, while the binary operators work on a
 * copy.
 */
#pragma once

#include "foundation/Api.h"
#include "foundation/Numbers.h"

/// An integer point. Its arithmetic wraps at 32 bits.
class KORVANE_API KvPoint {
public:
    constexpr KvPoint() = default;
    // Leaves `y` at 0. Being explicit, it keeps a plain int from turning into a point unnoticed.
    constexpr explicit KvPoint(int x) : x(x) {}
    constexpr KvPoint(int x, int y) : x(x), y(y) {}
    constexpr KvPoint(const KvPoint&) = default;
    constexpr KvPoint& operator=(const KvPoint&) = default;
    // Being virtual, it adds a hidden pointer to the object, so a point must not be treated as two
    // bare ints in memory.
    constexpr virtual ~KvPoint() {}

    KvPoint& Set(int newX, int newY) { return *this = KvPoint(newX, newY); }
    KvPoint& Copy(const KvPoint& other) { return *this = other; }
    /// Moves by an amount, not to a place.
    KvPoint& Move(int dx, int dy) { return Set(Kv::WrappingAdd(x, dx), Kv::WrappingAdd(y, dy)); }
    KvPoint& Add(const KvPoint& other) { return Move(other.x, other.y); }
    // The negation is a temporary, so subtracting a point from itself works. The smallest int
    // negates to itself, yet the wrapped sum is still right.
    KvPoint& Subtract(const KvPoint& other) { return Add(-other); }
    KvPoint& Scale(int n) { return Set(Kv::WrappingMultiply(x, n), Kv::WrappingMultiply(y, n)); }

    KvPoint& operator+=(const KvPoint& other) { return Add(other); }
    KvPoint& operator-=(const KvPoint& other) { return Subtract(other); }
    KvPoint& operator*=(int n) { return Scale(n); }
    /// Truncates toward zero. Division by 0 gives (0, 0).
    KvPoint& operator/=(int n) {
        if (n == 0) return Set(0, 0);
        // Divides in 64 bits because the smallest int divided by -1 does not fit in 32; the cast
        // wraps it back to the smallest int. (-7, 7) / 2 gives (-3, 3).
        return Set(static_cast<int>(int64_t{x} / n), static_cast<int>(int64_t{y} / n));
    }

    KvPoint operator+() const { return *this; }
    KvPoint operator-() const { return *this * -1; }
    KvPoint operator+(const KvPoint& other) const { return KvPoint(*this) += other; }
    KvPoint operator-(const KvPoint& other) const { return KvPoint(*this) -= other; }
    KvPoint operator*(int n) const { return KvPoint(*this) *= n; }
    KvPoint operator/(int n) const { return KvPoint(*this) /= n; }

    constexpr bool operator==(const KvPoint&) const = default;

    int x = 0;
    int y = 0;
};

inline KvPoint operator*(int n, const KvPoint& point) {
    return point * n;
}
