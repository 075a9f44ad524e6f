/*
 * Source and build folders are compiled in as macros; the example program alone can be redirected
 * at run time.
 */
#include "support/Paths.h"

#include <cstdlib>

namespace Kv::Test {

std::filesystem::path SourceDir() {
    return KORVANE_SOURCE_DIR;
}

std::filesystem::path BinaryDir() {
    return KORVANE_BINARY_DIR;
}

std::filesystem::path ExampleProgram() {
    const char* other = std::getenv("KORVANE_EXAMPLE");
    return other ? other : BinaryDir() / "examples/bubbles";
}

}  // namespace Kv::Test
