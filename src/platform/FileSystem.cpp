#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <new>

#include "platform/ThreadCanceller.h"

namespace Kv::Platform {
namespace {

static_assert(kMaxNameBytes == NAME_MAX);

// Both are narrowed by the user's umask.
constexpr mode_t kFilePermissions = 0666;
constexpr mode_t kFolderPermissions = 0777;

Stream OpenRegularFile(const std::string& path, int flags, const char* mode) {
    // Without O_NONBLOCK, opening a pipe would wait for its other end. It has no effect on a regular file.
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kFilePermissions);
    if (descriptor < 0) return nullptr;

    struct stat status {};
    const bool isRegular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (flags & O_APPEND) lseek(descriptor, 0, SEEK_END);
    Stream stream(isRegular ? fdopen(descriptor, mode) : nullptr);
    if (!stream) close(descriptor);
    return stream;
}

/// A name beside `path` that no other thread or process is using.
std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> count = 0;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    return folder + ".korvane-" + std::to_string(getpid()) + "-" + std::to_string(count++) + ".tmp";
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

/// Of several matches the first in byte order, so that the choice does not depend on the order of the listing.
std::string MatchName(const std::string& folder, const std::string& name) {
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return name;

    std::string match;
    while (const dirent* entry = readdir(listing)) {
        if (EqualIgnoringCase(entry->d_name, name) && (match.empty() || entry->d_name < match)) match = entry->d_name;
    }
    closedir(listing);
    return match.empty() ? name : match;
}

}  // namespace

void StreamCloser::operator()(std::FILE* stream) const {
    const UncancellableScope inDestructor;
    std::fclose(stream);
}

Stream OpenFile(const std::string& path, Access access) {
    switch (access) {
        case Access::Read: return OpenFile(path, "r");
        case Access::Write: return OpenFile(path, "w");
        case Access::Append: return OpenFile(path, "a");
        case Access::ReadWrite: return OpenRegularFile(path, O_RDWR | O_CREAT, "r+");
    }
    return nullptr;
}

Stream OpenFile(const std::string& path, const std::string& mode) {
    const bool bothWays = mode.find('+') != std::string::npos;
    const int writing = O_CREAT | (bothWays ? O_RDWR : O_WRONLY);
    switch (mode[0]) {
        case 'r': return OpenRegularFile(path, bothWays ? O_RDWR : O_RDONLY, mode.c_str());
        case 'w': return OpenRegularFile(path, writing | O_TRUNC, mode.c_str());
        case 'a': return OpenRegularFile(path, writing | O_APPEND, mode.c_str());
        default: return nullptr;
    }
}

bool CloseFile(Stream& stream) {
    if (!stream) return true;

    const bool failedEarlier = std::ferror(stream.get()) != 0;
    return std::fclose(stream.release()) == 0 && !failedEarlier;
}

int SizeOfFile(std::FILE* stream) {
    struct stat status {};
    if (!stream || fstat(fileno(stream), &status) != 0 || status.st_size > INT_MAX) return -1;
    return static_cast<int>(status.st_size);
}

std::optional<std::string> ReadStream(std::FILE* stream) {
    const int size = SizeOfFile(stream);
    if (size < 0) return std::nullopt;

    try {
        std::string bytes(size, '\0');
        if (std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::string> ReadFile(const std::string& path) {
    return ReadStream(OpenFile(path, Access::Read).get());
}

bool WriteAll(std::FILE* stream, std::string_view bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    return ReplaceFile(path, [&](std::FILE* stream) { return WriteAll(stream, bytes); });
}

bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    // A rename passes by the file's permissions, and would put what nobody read in the place of what it held.
    if (IsUnreadable(path)) return false;

    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;

    const std::string temporary = TemporaryPathBeside(path);
    Stream stream = OpenFile(temporary, Access::Write);
    if (!stream) return false;

    const int descriptor = fileno(stream.get());
    if (exists) fchmod(descriptor, old.st_mode & ACCESSPERMS);
    const bool written = write(stream.get()) && std::fflush(stream.get()) == 0 && fsync(descriptor) == 0;
    if (CloseFile(stream) && written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;

    RemoveFile(temporary);
    return false;
}

bool MoveFile(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    const int error = errno;
    if (PathExists(to)) return false;

    // Some file systems do not know the flag.
    if (error == EINVAL || error == ENOSYS) return std::rename(from.c_str(), to.c_str()) == 0;
    if (error != EXDEV) return false;

    const std::optional<std::string> bytes = ReadFile(from);
    if (!bytes || !ReplaceFile(to, *bytes)) return false;
    if (RemoveFile(from)) return true;

    RemoveFile(to);
    return false;
}

bool RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool PathExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

bool IsUnreadable(const std::string& path) {
    return PathExists(path) && !OpenFile(path, Access::Read);
}

bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), kFolderPermissions) == 0;
}

bool MakeFolders(const std::string& path) {
    if (!PathExists(path)) {
        for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
            MakeFolder(path.substr(0, end));
        }
        MakeFolder(path);
    }
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string MatchCase(const std::string& path) {
    if (path.size() >= PATH_MAX || PathExists(path)) return path;

    std::string matched;
    for (size_t start = 0; start < path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        matched += name.empty() || PathExists(matched + name) ? name : MatchName(matched, name);
        if (end < path.size()) matched += '/';
        start = end + 1;
    }
    return matched;
}

FolderLock::FolderLock(const std::string& path) : _descriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (_descriptor >= 0 && flock(_descriptor, LOCK_EX) != 0 && errno == EINTR) continue;
}

FolderLock::~FolderLock() {
    const UncancellableScope inDestructor;
    if (_descriptor >= 0) close(_descriptor);
}

}  // namespace Kv::Platform
