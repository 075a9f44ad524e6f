/*
 * Looks in the environment first and falls back to the password database or a path below home.
 * Values from either source pass through AsFolder, whose empty result means that the next choice
 * is tried.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace Kv::Platform {
namespace {

/// Empty unless `path` is absolute.
std::string AsFolder(const char* path) {
    if (!path || path[0] != '/') return {};

    // Slashes at the end go, but the root keeps its own: "/data//" becomes "/data", and "/" stays.
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string XdgFolder(const char* variable, const char* belowHome) {
    if (std::string folder = AsFolder(std::getenv(variable)); !folder.empty()) return folder;

    const std::string home = HomeFolder();
    // An unknown home stays empty, since appending to it would name a folder at the root, such as
    // "/.config".
    return home.empty() ? home : home + belowHome;
}

}  // namespace

std::string HomeFolder() {
    if (std::string home = AsFolder(std::getenv("HOME")); !home.empty()) return home;

    passwd entry{};
    passwd* found = nullptr;
    char texts[4096];
    getpwuid_r(getuid(), &entry, texts, sizeof texts, &found);
    return AsFolder(found ? found->pw_dir : nullptr);
}

std::string UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}

std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink writes no final null, so the length bounds the text; a failure gives -1 and so an
    // empty path.
    return length > 0 ? std::string(path, length) : std::string();
}

}  // namespace Kv::Platform
