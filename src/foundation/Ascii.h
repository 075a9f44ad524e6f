#pragma once

/// Classes and cases of the ASCII characters, whatever the locale. Any other character is in no class, and has no case.
namespace Kv::Ascii {

constexpr char16_t kLast = 127;

constexpr bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}

constexpr bool IsLower(int c) {
    return c >= 'a' && c <= 'z';
}

constexpr bool IsLetterOrDigit(int c) {
    return IsUpper(c) || IsLower(c) || IsDigit(c);
}

template <typename Char>
constexpr Char ToUpper(Char c) {
    return IsLower(c) ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
constexpr Char ToLower(Char c) {
    return IsUpper(c) ? static_cast<Char>(c - 'A' + 'a') : c;
}

}  // namespace Kv::Ascii
