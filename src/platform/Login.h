#pragma once

#include <cstdint>
#include <string>

/// Who runs the process, and where. Names are UTF-8, and empty when they are not known.
namespace Kv::Platform {

std::string UserName();

/// $USERDOMAIN, or else the machine's name.
std::string UserDomain();

/// The X display.
std::string DesktopName();

/// A number that the processes of one login share.
uint64_t LoginId();

}  // namespace Kv::Platform
