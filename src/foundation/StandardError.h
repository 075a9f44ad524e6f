#pragma once

#include <string_view>

namespace Kv {

/// Tells whoever started the game what the log cannot, or where the log is: one line on standard error, after
/// "Korvane: ". Written whatever the log's switches say, for the log may be closed, or not yet open.
void SayOnStandardError(std::u16string_view text);

}  // namespace Kv
