#pragma once

#include <filesystem>

namespace Kv::Bench {

/// A temporary folder with the files of a minimal game: 800 x 600 at 32 bits, with no delay between frames. It becomes
/// the working directory and holds the user's folders too, so that a run leaves nothing behind.
class GameFolder {
public:
    GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    ~GameFolder();

private:
    std::filesystem::path _root;
};

}  // namespace Kv::Bench
