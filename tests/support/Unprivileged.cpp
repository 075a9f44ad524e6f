#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace Kv::Test {
namespace {

// "nobody" on most systems, and someone else who is no user at all.
constexpr uid_t kUser = 65534;
constexpr uid_t kAnotherUser = kUser - 1;

enum ChildFailure { kCannotBecomeTheUser = 120, kBodyThrew, kCannotReport };

bool IsRoot() {
    return geteuid() == 0;
}

void Own(const fs::path& path, uid_t owner) {
    if (lchown(path.c_str(), owner, owner) != 0) ADD_FAILURE() << "cannot give " << path << " to " << owner;
}

bool BecomeTheUser() {
    return setgroups(0, nullptr) == 0 && setgid(kUser) == 0 && setuid(kUser) == 0 && getuid() == kUser &&
           geteuid() == kUser;
}

bool WriteAll(int descriptor, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

std::string ReadAll(int descriptor) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    return bytes;
}

[[noreturn]] void RunChild(const std::function<std::string()>& body, int report) {
    if (IsRoot() && !BecomeTheUser()) _exit(kCannotBecomeTheUser);

    std::string result;
    try {
        result = body();
    } catch (...) {
        _exit(kBodyThrew);
    }
    // _exit flushes nothing, and the log is a stream of the C library.
    std::fflush(nullptr);
    _exit(WriteAll(report, result) ? 0 : kCannotReport);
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
    handOver(_root);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_root)) handOver(entry.path());
}

void Unprivileged::Deny(const fs::path& path, Denial denial) {
    if (!IsRoot()) {
        fs::permissions(path, fs::perms::none);
    } else if (denial == Denial::OwnedByAnother) {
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
    if (!IsRoot()) fs::permissions(path, mode | fs::perms::owner_read);
    const std::string bytes = Fixture::ReadFile(path);
    if (!IsRoot()) fs::permissions(path, mode);

    char header[64];
    std::snprintf(header, sizeof header, "mode %04o owner %u: ", status.st_mode & 07777, status.st_uid);
    return header + bytes;
}

std::string Unprivileged::Run(const std::function<std::string()>& body) const {
    HandOver();

    int report[2];
    if (pipe(report) != 0) {
        ADD_FAILURE() << "cannot make a pipe";
        return {};
    }
    // Or the child would write again what is still buffered.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        RunChild(body, report[1]);
    }
    close(report[1]);
    std::string result = ReadAll(report[0]);
    close(report[0]);

    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot run a child process";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child, as user " << (IsRoot() ? kUser : getuid()) << ", ended with status " << status;
    }
    return result;
}

}  // namespace Kv::Test
