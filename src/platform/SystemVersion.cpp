/*
 * Answers with a fixed Windows NT 10.0, and asks the system nothing.
 */
#include "platform/SystemVersion.h"

namespace Kv::Platform {

SystemVersion RunningSystemVersion() {
    return {.family = SystemVersion::Family::WindowsNt, .majorVersion = 10, .minorVersion = 0, .servicePack = ""};
}

}  // namespace Kv::Platform
