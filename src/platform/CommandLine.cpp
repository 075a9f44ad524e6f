#include "platform/CommandLine.h"

#include <fstream>
#include <optional>

namespace Kv::Platform {
namespace {

std::optional<std::vector<std::string>> replacement;

}  // namespace

std::vector<std::string> CommandLine() {
    if (replacement) return *replacement;

    std::vector<std::string> arguments;
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    for (std::string argument; std::getline(file, argument, '\0');) arguments.push_back(argument);
    return arguments;
}

void ReplaceCommandLine(std::vector<std::string> arguments) {
    replacement = std::move(arguments);
}

}  // namespace Kv::Platform
