#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/Folders.h"

namespace Kv::Platform {

bool ClaimInstanceName(const std::string& name) {
    // Not $XDG_RUNTIME_DIR, which only some of a user's logins have.
    const std::string userFolder = UserDataFolder();
    const std::string folder = userFolder + "/korvane/locks";
    if (userFolder.empty() || !MakeFolders(folder, FolderMode::Private)) return true;

    std::string fileName = name;
    std::ranges::replace(fileName, '/', '_');
    const int descriptor = open((folder + "/" + fileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return true;

    // The descriptor stays open: the system drops the lock with the process.
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;

    const bool taken = errno == EWOULDBLOCK;
    close(descriptor);
    return !taken;
}

}  // namespace Kv::Platform
