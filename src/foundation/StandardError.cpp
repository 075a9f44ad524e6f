/*
 * Builds the whole UTF-8 line first and hands it over in one call.
 */
#include "foundation/StandardError.h"

#include <cstdio>
#include <string>

#include "foundation/Utf.h"

namespace Kv {

void SayOnStandardError(std::u16string_view text) {
    const std::string line = "Korvane: " + ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace Kv
