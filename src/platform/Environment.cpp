/*
 * Reads environment variables and the working directory, and moves the process into its
 * executable's folder.
 */
#include "platform/Environment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Folders.h"

namespace Kv::Platform {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string WorkingFolder() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

std::string EnterProgramFolder() {
    const std::string program = ExecutablePath();
    // Without a '/', `rfind` gives npos, and adding 1 wraps to 0: the folder comes out empty.
    std::string folder = program.substr(0, program.rfind('/') + 1);
    return !folder.empty() && chdir(folder.c_str()) == 0 ? folder : "";
}

}  // namespace Kv::Platform
