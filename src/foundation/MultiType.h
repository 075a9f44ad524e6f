#pragma once

#include <string>
#include <utility>

#include "foundation/Api.h"
#include "foundation/Numbers.h"

/// The value of a configuration entry: a text that can also be read as a number.
class KORVANE_API MultiType {
public:
    MultiType() = default;
    MultiType(std::u16string text) : _text(std::move(text)) {}
    MultiType(const char16_t* text) : _text(text ? text : u"") {}
    /// Keeps six significant digits.
    MultiType(double number) : _text(Kv::DoubleToText(number)) {}
    /// Keeps every digit.
    MultiType(int number) : _text(Kv::IntToText(number)) {}

    const std::u16string& Text() const& { return _text; }
    std::u16string Text() && { return std::move(_text); }
    /// The number that the text begins with; 0 without one.
    double ToDouble() const { return Kv::ParseDouble(_text); }
    /// `ToDouble` truncated toward zero. Unlike a cast, it is safe for a number of any size.
    int ToInt() const { return Kv::ToInt(ToDouble()); }
    /// Whether that number is not 0.
    bool ToBool() const { return ToDouble() != 0; }

    operator std::u16string() const { return _text; }
    operator double() const { return ToDouble(); }

private:
    std::u16string _text;
};
