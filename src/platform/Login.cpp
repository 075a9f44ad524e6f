/*
 * Describes the user and the login from the password database, the environment, the host name and
 * /proc.
 */
#include "platform/Login.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "platform/Environment.h"

namespace Kv::Platform {

std::string UserName() {
    passwd entry{};
    passwd* found = nullptr;
    char texts[4096];
    getpwuid_r(getuid(), &entry, texts, sizeof texts, &found);
    return found ? found->pw_name : "";
}

std::string UserDomain() {
    if (std::string domain = EnvironmentValue("USERDOMAIN"); !domain.empty()) return domain;

    char host[HOST_NAME_MAX + 1] = {};
    // The array is zeroed and one byte longer than the limit passed, so even the longest name ends
    // in a null.
    return gethostname(host, HOST_NAME_MAX) == 0 ? host : "";
}

std::string DesktopName() {
    return EnvironmentValue("DISPLAY");
}

uint64_t LoginId() {
    constexpr uint32_t kNotAudited = UINT32_MAX;
    uint32_t auditId = 0;
    // UINT32_MAX marks a process without an audit session; then, or when nothing can be read, the
    // session leader's id serves.
    if (std::ifstream("/proc/self/sessionid") >> auditId && auditId != kNotAudited) return auditId;
    return static_cast<uint64_t>(getsid(0));
}

}  // namespace Kv::Platform
