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

bool EnterProgramFolder() {
    const std::string program = ExecutablePath();
    return chdir(program.substr(0, program.rfind('/') + 1).c_str()) == 0;
}

}  // namespace Kv::Platform
