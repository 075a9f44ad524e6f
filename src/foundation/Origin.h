#pragma once

#include <string>

namespace Kv {

/// Where a configuration names a file or a name: that configuration file, its section and its key. What is not known
/// is empty; all of it when the game's code gave the name.
///
/// An origin may instead be that of a key that no configuration holds and that its reader has no default for, so that
/// what comes with it names no file: then `missing` is set, and the file and section are those that the reader asked.
struct Origin {
    std::u16string file;
    std::u16string section;
    std::u16string key;
    bool missing = false;
};

/// How the library makes a `Made` whose file a configuration names: a friend of that class, it hands the origin to
/// the constructor, which logs a file that does not load with it.
template <typename Made>
class Loader;

}  // namespace Kv
