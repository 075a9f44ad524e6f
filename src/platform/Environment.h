#pragma once

#include <string>

namespace Kv::Platform {

/// The value of an environment variable; empty when it is not set.
std::string EnvironmentValue(const char* name);

/// The working directory, absolute; empty when it is unknown.
std::string WorkingFolder();

/// Makes the executable's folder the working directory. Returns that folder with its final "/", or empty when it
/// could not be entered.
std::string EnterProgramFolder();

}  // namespace Kv::Platform
