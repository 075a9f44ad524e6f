#pragma once

#include <filesystem>

namespace Kv::Test {

/// The project's root folder.
std::filesystem::path SourceDir();

/// The root of the build tree that this test program belongs to.
std::filesystem::path BinaryDir();

}  // namespace Kv::Test
