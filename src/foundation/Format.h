#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/Api.h"

namespace Kv {

/// One argument of `Format`: a number, an enumerator, a pointer, or a view of wide or narrow text.
class FormatArg {
public:
    struct Integer {
        uint64_t bits;  ///< Sign-extended.
        bool isSigned;
        bool is64Bit;
    };
    using Value = std::variant<Integer, double, std::u16string_view, std::string_view>;

    template <std::integral T>
    FormatArg(T number) : value(Integer{static_cast<uint64_t>(number), std::is_signed_v<T>, sizeof(T) > 4}) {}
    template <typename T>
    requires std::is_enum_v<T> FormatArg(T enumerator)
        : FormatArg(static_cast<std::underlying_type_t<T>>(enumerator)) {}
    FormatArg(double number) : value(number) {}
    FormatArg(const void* address) : FormatArg(reinterpret_cast<uintptr_t>(address)) {}
    FormatArg(std::u16string_view text) : value(text) {}
    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const char16_t* text) : value(std::u16string_view(text ? text : u"(null)")) {}
    FormatArg(const char* text) : value(std::string_view(text ? text : "(null)")) {}

    Value value;
};

using FormatArgs = std::span<const FormatArg>;

/// Formats as `Format` does, at the end of `out`.
KORVANE_API void AppendFormat(std::u16string& out, std::u16string_view format, FormatArgs args);

/// printf for wide text, whatever the locale: `%s` (wide), `%S` (narrow, one unit per byte), `%c`, `%d %i %u %x %X`,
/// `%f %e %g` and `%%`, with the flags `-+0` and blank, a width and a precision.
///
/// The argument's own type decides how it is read, so a mismatch is harmless. A place that is malformed or has no
/// argument stays as it is written.
template <typename... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
    std::u16string text;
    AppendFormat(text, format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    return text;
}

}  // namespace Kv
