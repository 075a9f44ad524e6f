#include "platform/Environment.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/Folders.h"

namespace Kv::Platform {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool EnterProgramFolder() {
    const std::string program = ExecutablePath();
    return chdir(program.substr(0, program.rfind('/') + 1).c_str()) == 0;
}

}  // namespace Kv::Platform
