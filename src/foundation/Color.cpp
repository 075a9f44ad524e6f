#include "foundation/Color.h"

#include <algorithm>
#include <functional>

#include "foundation/Numbers.h"

namespace {

constexpr int kFull = 255;
constexpr Color kCleared(0, 0, 0, 0);

template <typename Operation>
Color& CombineRgb(Color& color, const Color& other, Operation operation) {
    color.r = static_cast<uint8_t>(operation(color.r, other.r));
    color.g = static_cast<uint8_t>(operation(color.g, other.g));
    color.b = static_cast<uint8_t>(operation(color.b, other.b));
    return color;
}

template <typename Operation>
Color& CombineRgba(Color& color, const Color& other, Operation operation) {
    color.a = static_cast<uint8_t>(operation(color.a, other.a));
    return CombineRgb(color, other, operation);
}

}  // namespace

Color& Color::operator+=(const Color& other) {
    return CombineRgba(*this, other, [](int left, int right) { return std::min(left + right, kFull); });
}

Color& Color::operator-=(const Color& other) {
    return CombineRgba(*this, other, [](int left, int right) { return std::max(left - right, 0); });
}

Color& Color::operator*=(const Color& other) {
    return CombineRgb(*this, other, [](int left, int right) { return left * right / kFull; });
}

Color& Color::operator*=(int n) {
    if (n <= 0) return *this = kCleared;
    return CombineRgb(*this, *this, [n](int component, int) { return Kv::WrappingMultiply(component, n); });
}

Color& Color::operator/=(int n) {
    if (n <= 0) return *this = kCleared;
    return CombineRgb(*this, *this, [n](int component, int) { return component / n; });
}

Color& Color::operator|=(const Color& other) {
    return CombineRgb(*this, other, std::bit_or<>());
}

Color& Color::operator&=(const Color& other) {
    return CombineRgb(*this, other, std::bit_and<>());
}

Color& Color::operator^=(const Color& other) {
    return CombineRgb(*this, other, std::bit_xor<>());
}
