#pragma once

#include "foundation/Api.h"

/// An integer width and height.
class KORVANE_API Dimension {
public:
    /// The results of `Shape`.
    enum ShapeKind { Empty = 0, Wide = 1, Tall = 2, Square = 3 };

    constexpr Dimension() = default;
    constexpr explicit Dimension(int w) : w(w) {}
    constexpr Dimension(int w, int h) : w(w), h(h) {}
    constexpr Dimension(const Dimension&) = default;
    constexpr Dimension& operator=(const Dimension&) = default;
    constexpr virtual ~Dimension() {}

    Dimension& Set(int width, int height) { return *this = Dimension(width, height); }
    Dimension& Copy(const Dimension& other) { return *this = other; }

    bool IsEmpty() const { return w < 1 || h < 1; }
    int Shape() const {
        if (IsEmpty()) return Empty;
        if (w == h) return Square;
        return w > h ? Wide : Tall;
    }

    constexpr bool operator==(const Dimension&) const = default;

    int w = 0;
    int h = 0;
};
