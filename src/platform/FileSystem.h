#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Files and folders by native path: UTF-8, with '/' between the parts.
namespace Kv::Platform {

struct StreamCloser {
    void operator()(std::FILE* stream) const;
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

/// The most bytes that one name of a path, a file's or a folder's, can have.
constexpr size_t kMaxNameBytes = 255;

enum class Access {
    Read,
    Write,      ///< Creates or truncates.
    Append,     ///< Creates when missing.
    ReadWrite,  ///< Creates when missing, and never truncates.
};

/// Null on failure, and for anything but a regular file.
Stream OpenFile(const std::string& path, Access access);
/// The same for a mode of `fopen`.
Stream OpenFile(const std::string& path, const std::string& mode);
/// Closes the stream. False when anything written to it was lost.
bool CloseFile(Stream& stream);
/// The size of the open file, or -1 when it is unknown or does not fit.
int SizeOfFile(std::FILE* stream);
/// All of a stream just opened, which may be null.
std::optional<std::string> ReadStream(std::FILE* stream);
std::optional<std::string> ReadFile(const std::string& path);
bool WriteAll(std::FILE* stream, std::string_view bytes);
/// Makes `bytes` the file's content in one step: after a failure or a crash it holds either what it held, or all of it.
/// Fails when something is there that cannot be read (`IsUnreadable`). The file keeps its permissions, and a new one
/// gets those that the umask allows; meanwhile only the owner can open the temporary, which is written beside the file.
/// A crash may leave one, which the next replace in that folder removes. It never waits for another process's lock: it
/// fails when others lock each temporary that it tries before it does.
bool ReplaceFile(const std::string& path, std::string_view bytes);
/// The same with whatever `write` puts into the stream. It leaves the stream open, and answers false to give up.
bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write);
/// Fails when `to` exists.
bool MoveFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
/// Whether anything, of any kind, has that path.
bool PathExists(const std::string& path);
/// Whether something has that path that this process cannot open for reading as a file.
bool IsUnreadable(const std::string& path);
/// Whether both paths name something, and the first was last changed after the second.
bool IsNewer(const std::string& path, const std::string& than);

/// Who may use a folder that is made.
enum class FolderMode {
    Private,  ///< Its owner alone: for what the library keeps for the player.
    ByMask,   ///< Whoever the umask lets in: for a folder that a game asks for.
};

/// Makes one folder. False when it exists.
bool MakeFolder(const std::string& path, FolderMode mode);
/// Makes every missing folder of `path`, as `MakeFolder` does, and leaves those that exist as they are. True when it
/// is a folder afterwards.
bool MakeFolders(const std::string& path, FolderMode mode);

/// `path` itself when it exists; else each missing part is replaced by a name that differs only in case, if any.
std::string MatchCase(const std::string& path);

/// Holds an exclusive lock, among processes and threads, on an existing folder. Waits for it.
class FolderLock {
public:
    explicit FolderLock(const std::string& path);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int _descriptor;
};

}  // namespace Kv::Platform
