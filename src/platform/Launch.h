#pragma once

#include <string>
#include <vector>

/// Starting other programs. No shell is involved, and nothing waits for the program, which may outlive this one.
namespace Kv::Platform {

/// Starts the program at `path`, a native path that is not searched for. False when it could not be started.
bool StartProgram(const std::string& path, const std::vector<std::string>& arguments = {});

/// Shows a web address or a file in the program that the player's desktop has for it, through xdg-open.
bool OpenAddress(const std::string& address);

}  // namespace Kv::Platform
