#pragma once

#include <filesystem>

namespace Kv::Test {

/// The project's root folder.
std::filesystem::path SourceDir();

/// The root of the build tree that this test program belongs to.
std::filesystem::path BinaryDir();

/// The example game's executable: `$KORVANE_EXAMPLE`, or else the one in this build tree.
std::filesystem::path ExampleProgram();

}  // namespace Kv::Test
