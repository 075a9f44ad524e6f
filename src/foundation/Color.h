#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <type_traits>

#include "foundation/Api.h"

/// Red, green, blue and alpha (255 is opaque). The default colour is opaque black.
class KORVANE_API Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(uint8_t r) : r(r) {}
    constexpr Color(uint8_t r, uint8_t g, uint8_t b = 0, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr Color(const Color&) = default;
    constexpr Color& operator=(const Color&) = default;
    constexpr virtual ~Color() {}

    // Opaque colours of intensity `v`. The names of one hue differ in their default alone: `Black(v)` is `White(v)`.
    static Color Red(uint8_t v = 255) { return {v, 0, 0}; }
    static Color Green(uint8_t v = 255) { return {0, v, 0}; }
    static Color Blue(uint8_t v = 255) { return {0, 0, v}; }
    static Color Yellow(uint8_t v = 255) { return {v, v, 0}; }
    static Color Cyan(uint8_t v = 255) { return {0, v, v}; }
    static Color Magenta(uint8_t v = 255) { return {v, 0, v}; }
    static Color White(uint8_t v = 255) { return {v, v, v}; }
    static Color DarkRed(uint8_t v = 128) { return Red(v); }
    static Color DarkGreen(uint8_t v = 128) { return Green(v); }
    static Color DarkBlue(uint8_t v = 128) { return Blue(v); }
    static Color DarkYellow(uint8_t v = 128) { return Yellow(v); }
    static Color DarkCyan(uint8_t v = 128) { return Cyan(v); }
    static Color DarkMagenta(uint8_t v = 128) { return Magenta(v); }
    static Color LightGray(uint8_t v = 192) { return White(v); }
    static Color DarkGray(uint8_t v = 128) { return White(v); }
    static Color Black(uint8_t v = 0) { return White(v); }

    // The hue of intensity `v`, or-ed onto the gray `l`.
    static Color LightRed(uint8_t l = 128, uint8_t v = 255) { return White(l) | Red(v); }
    static Color LightGreen(uint8_t l = 128, uint8_t v = 255) { return White(l) | Green(v); }
    static Color LightBlue(uint8_t l = 128, uint8_t v = 255) { return White(l) | Blue(v); }
    static Color LightYellow(uint8_t l = 128, uint8_t v = 255) { return White(l) | Yellow(v); }
    static Color LightCyan(uint8_t l = 128, uint8_t v = 255) { return White(l) | Cyan(v); }
    static Color LightMagenta(uint8_t l = 128, uint8_t v = 255) { return White(l) | Magenta(v); }

    uint8_t GetR() const { return r; }
    uint8_t GetG() const { return g; }
    uint8_t GetB() const { return b; }
    uint8_t GetA() const { return a; }
    void SetR(uint8_t value) { r = value; }
    void SetG(uint8_t value) { g = value; }
    void SetB(uint8_t value) { b = value; }
    void SetA(uint8_t value) { a = value; }
    uint8_t& R() { return r; }
    uint8_t& G() { return g; }
    uint8_t& B() { return b; }
    uint8_t& A() { return a; }

    /// The alpha travels in the fourth byte.
    operator SDL_Color() const { return {r, g, b, a}; }
    /// The colour's own bytes as an `SDL_Color*`. A template, so that a colour does not convert on to `bool`.
    template <typename T>
    requires std::is_same_v<const T, const SDL_Color>
    operator T*() { return reinterpret_cast<T*>(&r); }

    constexpr bool operator==(const Color&) const = default;
    /// Compares without the alpha.
    bool Equals(const Color& other) const { return r == other.r && g == other.g && b == other.b; }

    // Sum and difference saturate, and are the only operators that combine the two alphas.
    Color& operator+=(const Color& other);
    Color& operator-=(const Color& other);
    /// Each product is divided by 255.
    Color& operator*=(const Color& other);
    /// Keeps the low 8 bits of each product. With `n` of 0 or less, all four bytes become 0.
    Color& operator*=(int n);
    /// With `n` of 0 or less, all four bytes become 0.
    Color& operator/=(int n);
    Color& operator|=(const Color& other);
    Color& operator&=(const Color& other);
    Color& operator^=(const Color& other);

    Color operator+(const Color& other) const { return Color(*this) += other; }
    Color operator-(const Color& other) const { return Color(*this) -= other; }
    Color operator*(const Color& other) const { return Color(*this) *= other; }
    Color operator*(int n) const { return Color(*this) *= n; }
    Color operator/(int n) const { return Color(*this) /= n; }
    Color operator|(const Color& other) const { return Color(*this) |= other; }
    Color operator&(const Color& other) const { return Color(*this) &= other; }
    Color operator^(const Color& other) const { return Color(*this) ^= other; }
    Color operator~() const { return *this ^ White(); }

    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};
