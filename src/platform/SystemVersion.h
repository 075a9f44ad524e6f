#pragma once

#include <string>

namespace Kv::Platform {

/// A system's version, in the terms in which games state what they need: those of Windows.
struct SystemVersion {
    enum class Family { Win32s, Windows9x, WindowsNt };

    Family family = Family::WindowsNt;
    int majorVersion = 0;
    int minorVersion = 0;
    std::string servicePack;
};

/// Linux counts as newer than every version that a game can ask for.
SystemVersion RunningSystemVersion();

}  // namespace Kv::Platform
