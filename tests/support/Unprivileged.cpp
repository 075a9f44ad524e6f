/*
 * Arranges files and processes so that a permission check really applies, even when the tests run
 * as root. As root, the fixture's tree is handed to an unprivileged id and the body runs in a
 * child that switches to that id. Otherwise nothing changes owner, and the body runs in a child
 * under the test's own id.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace Kv::Test {
namespace {

// "nobody" on most systems, and someone else who is no user at all.
constexpr uid_t kUser = 65534;
constexpr uid_t kAnotherUser = kUser - 1;

constexpr int kCannotBecomeTheUser = 120;

bool IsRoot() {
    return geteuid() == 0;
}

void Own(const fs::path& path, uid_t owner) {
    // Changes a symbolic link itself and not its target, which may lie outside the fixture.
    if (lchown(path.c_str(), owner, owner) != 0) ADD_FAILURE() << "cannot give " << path << " to " << owner;
}

bool BecomeTheUser() {
    // The groups go first: once setuid has given up root, the process may no longer change them.
    return setgroups(0, nullptr) == 0 && setgid(kUser) == 0 && setuid(kUser) == 0 && getuid() == kUser &&
           geteuid() == kUser;
}

}  // namespace

Unprivileged::Unprivileged(const Fixture& fixture) : _root(fixture.GameDir().parent_path()) {}

void Unprivileged::HandOver() const {
    if (!IsRoot()) return;

    // Only what this process owns, which leaves out what belongs to another user.
    const auto handOver = [](const fs::path& path) {
        struct stat status {};
        if (lstat(path.c_str(), &status) == 0 && status.st_uid == geteuid()) Own(path, kUser);
    };
    // The iterator lists what is inside the folder but not the folder itself.
    handOver(_root);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_root)) handOver(entry.path());
}

void Unprivileged::Deny(const fs::path& path, Denial denial) {
    if (!IsRoot()) {
        fs::permissions(path, fs::perms::none);
    } else if (denial == Denial::OwnedByAnother) {
        // The mode lets the owner, 65533, read; 65534 is neither that owner nor in its group, so
        // it gets no access.
        Own(path, kAnotherUser);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    } else {
        Own(path, kUser);
        fs::permissions(path, fs::perms::none);
    }
}

std::string Unprivileged::Snapshot(const fs::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return "missing";

    // Without root, even the owner needs the permission.
    const fs::perms mode = fs::status(path).permissions();
    // The header below uses the status taken before this change, so it shows the mode the file had
    // on entry, which is also put back after reading.
    if (!IsRoot()) fs::permissions(path, mode | fs::perms::owner_read);
    const std::string bytes = Fixture::ReadFile(path);
    if (!IsRoot()) fs::permissions(path, mode);

    char header[64];
    std::snprintf(header, sizeof header, "mode %04o owner %u: ", status.st_mode & 07777, status.st_uid);
    return header + bytes;
}

std::string Unprivileged::Run(const std::function<std::string()>& body) const {
    HandOver();
    SCOPED_TRACE(testing::Message() << "as user " << (IsRoot() ? kUser : getuid()));
    return Start(body).Finish();
}

ChildProcess Unprivileged::Start(const std::function<std::string()>& body) {
    return ChildProcess([&body] {
        if (IsRoot() && !BecomeTheUser()) _exit(kCannotBecomeTheUser);
        return body();
    });
}

bool Unprivileged::IsAnotherUser() {
    return IsRoot();
}

}  // namespace Kv::Test
