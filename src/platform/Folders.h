#pragma once

#include <string>

/// Where things live, as native paths. A folder has no '/' at its end, may not exist yet, and is empty when unknown.
namespace Kv::Platform {

std::string HomeFolder();
/// `$XDG_DATA_HOME`, by default `~/.local/share`.
std::string UserDataFolder();
/// `$XDG_CONFIG_HOME`, by default `~/.config`.
std::string UserConfigFolder();
std::string ExecutablePath();

}  // namespace Kv::Platform
