#include "support/Paths.h"

namespace Kv::Test {

std::filesystem::path SourceDir() {
    return KORVANE_SOURCE_DIR;
}

std::filesystem::path BinaryDir() {
    return KORVANE_BINARY_DIR;
}

}  // namespace Kv::Test
