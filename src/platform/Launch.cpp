#include "platform/Launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>

namespace Kv::Platform {
namespace {

/// Remembers `child`, and collects the earlier ones that have ended so that they do not pile up as zombies.
void Adopt(pid_t child) {
    static std::mutex mutex;
    static std::vector<pid_t> children;

    const std::lock_guard lock(mutex);
    std::erase_if(children, [](pid_t earlier) { return waitpid(earlier, nullptr, WNOHANG) != 0; });
    children.push_back(child);
}

/// `spawn` is posix_spawn, or posix_spawnp to search for the program.
bool Spawn(auto spawn, std::string program, std::vector<std::string> arguments) {
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The program must not hold on to the display connection or the audio device.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t child = 0;
    const bool started = spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);

    if (started) Adopt(child);
    return started;
}

}  // namespace

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
    return Spawn(posix_spawn, path, arguments);
}

bool OpenAddress(const std::string& address) {
    // xdg-open would take a leading dash for an option, and has no "--".
    if (address.empty() || address.front() == '-') return false;
    return Spawn(posix_spawnp, "xdg-open", {address});
}

}  // namespace Kv::Platform
