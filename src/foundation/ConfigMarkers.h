#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The markers that a configuration value can hold. An opener that is never closed is ordinary text.
namespace Kv {

enum class MarkerSyntax {
    Doubled,  ///< ">>NAME" and "[[1/6]]"
    Single,   ///< "<NAME>" and "[1,6]"
};

/// False when none of the functions below has anything to do, in either syntax.
bool MayHoldMarkers(std::u16string_view text);

/// The identifier, when the text is a string reference: it begins with "(" and holds no "=", or its first "(" comes
/// directly after its first "=".
std::optional<std::u16string> StringReference(std::u16string_view text);

/// Replaces each define by what `valueOf` gives for its name.
std::u16string ReplaceDefines(std::u16string_view text, MarkerSyntax syntax,
                              const std::function<std::u16string(const std::u16string&)>& valueOf);

/// Replaces each range by a random number from it. That is an integer unless a "." stands anywhere after the range's
/// opener, even beyond its closer.
std::u16string DrawRanges(std::u16string_view text, MarkerSyntax syntax);

}  // namespace Kv
