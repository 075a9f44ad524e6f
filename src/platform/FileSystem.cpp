#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ThreadCanceller.h"

namespace Kv::Platform {
namespace {

static_assert(kMaxNameBytes == NAME_MAX);

// Narrowed by the user's umask.
constexpr mode_t kFilePermissions = 0666;
// Only its owner may open a temporary until it holds all that it will hold.
constexpr mode_t kTemporaryPermissions = 0600;
// What the library's own folders hold belongs to the player alone, as the base folder of the user's data does.
constexpr mode_t kPrivateFolderPermissions = 0700;
// Narrowed by the user's umask.
constexpr mode_t kFolderPermissions = 0777;
// What the mask is taken to be when the system does not tell: the narrowest, which exposes nothing.
constexpr mode_t kNarrowestMask = 0077;

/// Owns a file descriptor, which may be -1.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : _descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        const UncancellableScope inDestructor;
        if (_descriptor >= 0) close(_descriptor);
    }

    explicit operator bool() const { return _descriptor >= 0; }
    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

/// Takes over `descriptor`, which may be -1: it is closed when no stream can be made on it.
Stream StreamOn(int descriptor, const char* mode) {
    Stream stream(descriptor >= 0 ? fdopen(descriptor, mode) : nullptr);
    if (!stream && descriptor >= 0) close(descriptor);
    return stream;
}

Stream OpenRegularFile(const std::string& path, int flags, const char* mode) {
    // Without O_NONBLOCK, opening a pipe would wait for its other end. It has no effect on a regular file.
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kFilePermissions);
    if (descriptor < 0) return nullptr;

    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    if (flags & O_APPEND) lseek(descriptor, 0, SEEK_END);
    return StreamOn(descriptor, mode);
}

/// What is before the last '/' of `path`, with the '/'; empty for a bare name.
std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

struct ListingCloser {
    void operator()(DIR* listing) const { closedir(listing); }
};
using Listing = std::unique_ptr<DIR, ListingCloser>;

Listing OpenListing(const std::string& folder) {
    return Listing(opendir(folder.empty() ? "." : folder.c_str()));
}

// A replace writes its temporary beside the file, under a name of this pattern, and holds an exclusive flock on it
// for as long as the name exists. The system drops the lock with the process, so a temporary that no one holds is the
// leftover of a writer that is gone, whatever runs under its number now. flock, because its locks belong to the open
// file: they keep threads of one process apart too, and closing another descriptor of the file leaves them alone.
constexpr std::string_view kTemporaryPrefix = ".korvane-";
constexpr std::string_view kTemporarySuffix = ".tmp";
/// Each name may be held by a leftover that could not be removed, or locked before its writer locks it: by a cleaner,
/// of this process or another, or by any other process of the user.
constexpr int kTemporaryAttempts = 100;

/// ".korvane-PID-COUNT.tmp", in decimal.
bool IsTemporaryName(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;

    name = name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const auto isNumber = [](std::string_view part) {
        return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    const size_t dash = name.find('-');
    return dash != std::string_view::npos && isNumber(name.substr(0, dash)) && isNumber(name.substr(dash + 1));
}

/// A name beside `path` that no other thread or process is using.
std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> count = 0;
    return FolderOf(path) + std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(count++) +
           std::string(kTemporarySuffix);
}

/// The process's umask, read without changing it: setting it, even for a moment, would narrow or widen whatever another
/// thread creates meanwhile.
mode_t CurrentMask() {
    const Descriptor status(open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    std::string text;
    char buffer[4096];
    for (ssize_t got; status && (got = read(status.Get(), buffer, sizeof buffer)) > 0;) text.append(buffer, got);

    constexpr std::string_view kField = "\nUmask:";
    const size_t field = text.find(kField);
    if (field == std::string::npos) return kNarrowestMask;
    const size_t digits = text.find_first_not_of(" \t", field + kField.size());
    unsigned mask = 0;
    const char* const end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data() + std::min(digits, text.size()), end, mask, 8);
    return error == std::errc() && next != end && *next == '\n' && mask <= 0777 ? mask : kNarrowestMask;
}

/// Whether `name`, in the folder open as `folder`, is the file open as `descriptor` itself, not a link to it.
bool NamesTheFile(int folder, const std::string& name, int descriptor) {
    struct stat named {};
    struct stat opened {};
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(descriptor, &opened) == 0 &&
           S_ISREG(opened.st_mode) && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

/// Removes the temporary `name`, in the folder open as `folder`, when no writer holds it.
void RemoveIfAbandoned(int folder, const std::string& name) {
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) return;
    const Descriptor file(openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!file || flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return;

    // While we hold the lock, no one else makes the name name another file: a writer creates none under a name that
    // exists, and renames or removes only its own temporary, one that it holds or one that it gives up because it
    // could not lock it at once; another cleaner removes only what it has locked. So if the name names what we
    // locked, that is a leftover, or a temporary given up, until one of us unlinks it. If not, the file we opened has
    // since been renamed by its writer or removed, and the name, if any, is not ours to judge.
    if (NamesTheFile(folder, name, file.Get())) unlinkat(folder, name.c_str(), 0);
}

/// Removes the leftovers of writers that are gone from `folder`: only temporaries of the pattern, only regular files.
void RemoveAbandonedTemporaries(const std::string& folder) {
    const Listing listing = OpenListing(folder);
    if (!listing) return;

    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing.get())) {
        if (IsTemporaryName(entry->d_name)) names.emplace_back(entry->d_name);
    }
    for (const std::string& name : names) RemoveIfAbandoned(dirfd(listing.get()), name);
}

/// Creates a temporary beside `path`, that only its owner can open, sets `temporary` to its path, and gives the
/// descriptor that holds its lock; an invalid one on failure.
Descriptor CreateTemporaryBeside(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = TemporaryPathBeside(path);
        Descriptor file(
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kTemporaryPermissions));
        if (!file && errno == EEXIST) continue;
        if (!file) return file;

        // Between the create and our lock, whoever can open the file may lock it first: a cleaner, which finds it
        // unheld and removes the name, or any process of the user, for as long as it likes. We wait for neither: we
        // give the name up, removing it while it still names our file, and take another. No one else creates a file
        // under a name of ours, so between the check and the unlink the name can only go, never name another file.
        // Where no lock can be had at all, the temporary goes on unguarded: cleaners cannot lock it there either, and
        // remove only what they have locked.
        int locked = 0;
        while ((locked = flock(file.Get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) continue;
        const bool held = locked != 0 && errno == EWOULDBLOCK;
        if (!NamesTheFile(AT_FDCWD, temporary, file.Get())) continue;
        if (!held) return file;
        unlink(temporary.c_str());
    }
    return Descriptor();
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

/// Of several matches the first in byte order, so that the choice does not depend on the order of the listing.
std::string MatchName(const std::string& folder, const std::string& name) {
    const Listing listing = OpenListing(folder);
    if (!listing) return name;

    std::string match;
    while (const dirent* entry = readdir(listing.get())) {
        if (EqualIgnoringCase(entry->d_name, name) && (match.empty() || entry->d_name < match)) match = entry->d_name;
    }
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

    RemoveAbandonedTemporaries(FolderOf(path));
    std::string temporary;
    // It lives until the temporary has been renamed or removed, and so holds its lock as long as the name exists.
    const Descriptor locked = CreateTemporaryBeside(path, temporary);
    if (!locked) return false;
    Stream stream = StreamOn(fcntl(locked.Get(), F_DUPFD_CLOEXEC, 0), "w");
    if (!stream) {
        RemoveFile(temporary);
        return false;
    }

    const int descriptor = fileno(stream.get());
    const bool filled = write(stream.get()) && std::fflush(stream.get()) == 0;
    // Only now, and only on the descriptor: whoever the final mode lets open the temporary may as well read the file
    // under its own name a moment later. A file system that keeps no modes may refuse, and so leave the file to its
    // owner alone.
    if (filled) fchmod(descriptor, exists ? old.st_mode & ACCESSPERMS : kFilePermissions & ~CurrentMask());
    const bool written = filled && fsync(descriptor) == 0;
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

bool IsNewer(const std::string& path, const std::string& than) {
    struct stat first {};
    struct stat second {};
    if (stat(path.c_str(), &first) != 0 || stat(than.c_str(), &second) != 0) return false;
    if (first.st_mtim.tv_sec != second.st_mtim.tv_sec) return first.st_mtim.tv_sec > second.st_mtim.tv_sec;
    return first.st_mtim.tv_nsec > second.st_mtim.tv_nsec;
}

bool MakeFolder(const std::string& path, FolderMode mode) {
    return mkdir(path.c_str(), mode == FolderMode::Private ? kPrivateFolderPermissions : kFolderPermissions) == 0;
}

bool MakeFolders(const std::string& path, FolderMode mode) {
    if (!PathExists(path)) {
        for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
            MakeFolder(path.substr(0, end), mode);
        }
        MakeFolder(path, mode);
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
