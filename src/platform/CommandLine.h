#pragma once

#include <string>
#include <vector>

namespace Kv::Platform {

/// The arguments that the process was started with, program first, in UTF-8.
std::vector<std::string> CommandLine();

/// Makes `CommandLine` answer `arguments` from now on. For tests, whose own arguments are not meant for a game.
void ReplaceCommandLine(std::vector<std::string> arguments);

}  // namespace Kv::Platform
