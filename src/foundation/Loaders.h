#pragma once

#include <memory>

#include "foundation/Section.h"

class ConfigFile;

// The library's loaders of files that a configuration names. Each is handed the name with where it was named, and
// logs a file that does not load as the public class does, with that origin.

namespace Kv {

/// The configuration `file`, as `ConfigFile(file.text)` reads it.
std::unique_ptr<ConfigFile> LoadConfig(const Named& file);

}  // namespace Kv
