// Keeps fuzzed input inside the fixture's temporary folder, and away from programs and the network. The linker sends
// the library's calls here.

#include <spawn.h>

#include <cerrno>
#include <filesystem>
#include <string>

extern "C" {

int __wrap_posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const*,
                       char* const*) {
    return EPERM;
}

int __wrap_posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const*,
                        char* const*) {
    return EPERM;
}

int __wrap_socket(int, int, int) {
    errno = EACCES;
    return -1;
}
}

std::string RealMatchCase(const std::string& path) asm("__real_" KORVANE_MATCH_CASE);
std::string ConfinedMatchCase(const std::string& path) asm("__wrap_" KORVANE_MATCH_CASE);

/// A path that leads out of the folder becomes the empty one, which nothing opens.
std::string ConfinedMatchCase(const std::string& path) {
    static const std::string root = std::filesystem::current_path().parent_path().string() + '/';
    const bool leadsOut = path.find("..") != path.npos || (path.starts_with('/') && !path.starts_with(root));
    return leadsOut ? std::string() : RealMatchCase(path);
}
