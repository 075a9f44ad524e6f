#pragma once

#include <string>

namespace Kv::Platform {
struct SystemVersion;
}

/// The versions of Windows that a game can tell apart, oldest first.
enum OS_VERSION {
    OS_UNDEFINED = 0,  ///< Anything else, which includes every system newer than these.
    OS_WIN32S,
    OS_WINDOWS_95,
    OS_WINDOWS_95_OSR2,
    OS_WINDOWS_98,
    OS_WINDOWS_98_SE,
    OS_WINDOWS_ME,
    OS_WINDOWS_NT,
    OS_WINDOWS_2000,
    OS_WINDOWS_XP,
    OS_WINDOWS_SERVER_2003,
    OS_WINDOWS_VISTA,
    OS_WINDOWS_7,
};

namespace Kv {

OS_VERSION ClassifyOsVersion(const Platform::SystemVersion& version);

/// The name to show for `version`.
std::u16string OsVersionName(OS_VERSION version);

}  // namespace Kv
