/*
 * Creates the folder, points the environment's user folders at it and enters its game folder,
 * after which the settings are written by relative path. It has to exist before the game starts,
 * since the game reads both the environment and these files.
 */
#include "GameFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace Kv::Bench {

GameFolder::GameFolder() {
    std::string pattern = fs::temp_directory_path() / "korvane-bench-XXXXXX";
    // mkdtemp puts the real name in place of the X's, so `pattern` names the new folder
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    _root = fs::canonical(pattern);

    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        setenv(name, _root.c_str(), 1);
    }
    fs::create_directories(_root / "game/cfg");
    fs::current_path(_root / "game");

    std::ofstream("game.cfg") << "[game]\nappwidth=800\nappheight=600\nappbytesperpixel=32\nfullscreen=0\n"
                                 "windowsdelay=0\ncheckcpu=0\nallowwebupdater=0\n";
    std::ofstream("cfg/vendordetails.cfg") << "[vendor]\nname=Bench\n";
    std::ofstream("cfg/fonts.cfg") << "[font]\nname=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
                                      "size=16\nsmallsize=12\ndialogsize=16\n";
}

// Leaves the folder before removing it. Errors are dropped, because a destructor must not throw.
GameFolder::~GameFolder() {
    std::error_code ignored;
    fs::current_path(_root.parent_path(), ignored);
    fs::remove_all(_root, ignored);
}

}  // namespace Kv::Bench
