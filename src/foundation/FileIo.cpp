#include "foundation/FileIo.h"

#include <algorithm>
#include <climits>

#include "foundation/Debug.h"
#include "foundation/File.h"
#include "foundation/Misses.h"
#include "foundation/StandardError.h"
#include "foundation/Utf.h"
#include "foundation/WaitingLines.h"

namespace Kv {
namespace {

constexpr int kNotOpen = -1;
constexpr int kNoPosition = -2;

/// The data folder's copy of a file.
struct Copy {
    std::u16string path;
    bool present = false;
    /// Whether an installed file of that name is there too.
    bool hides = false;
};

Copy CopyOf(const std::u16string& name) {
    const std::u16string folder = File::GetAppDataFolder();
    Copy copy{.path = folder + name};
    copy.present = !folder.empty() && IsPresent(copy.path);
    // Files that only the library writes, such as the players' and the saved games, hide nothing.
    copy.hides = copy.present && IsPresent(name);
    return copy;
}

}  // namespace

std::string NativePath(std::u16string_view path) {
    // The system would cut the path there, and so reach another file.
    if (path.find(u'\0') != std::u16string_view::npos) return {};

    std::string native = ToUtf8(path);
    std::ranges::replace(native, '\\', '/');
    return Platform::MatchCase(native);
}

Platform::Stream OpenFile(std::u16string_view path, Platform::Access access) {
    return Platform::OpenFile(NativePath(path), access);
}

std::optional<std::string> ReadWholeFile(std::u16string_view path) {
    return Platform::ReadFile(NativePath(path));
}

bool MakeDataFolders(const std::u16string& path) {
    return path.empty() || Platform::MakeFolders(NativePath(path), Platform::FolderMode::Private);
}

bool ReplaceFile(const std::u16string& path, std::string_view bytes) {
    MakeDataFolders(File::SplitPath(path));
    return Platform::ReplaceFile(NativePath(path), bytes);
}

bool IsPresent(const std::u16string& path) {
    return Platform::PathExists(NativePath(path));
}

bool IsUnreadable(const std::u16string& path) {
    return Platform::IsUnreadable(NativePath(path));
}

std::u16string ShadowedPath(const std::u16string& name) {
    const Copy copy = CopyOf(name);
    if (copy.hides) ReportCopyInPlaceOf(copy.path, name);
    // A file read after the settings have said whether to report is where the lines that wait for them are told.
    LogWaitingLines();
    return copy.present ? copy.path : name;
}

void AnnounceCopyInPlaceOf(const std::u16string& name) {
    const Copy copy = CopyOf(name);
    if (!copy.hides) return;

    const bool newer = Platform::IsNewer(NativePath(name), NativePath(copy.path));
    const std::u16string line = u"reading the data folder's copy " + FullPath(copy.path) + u" in place of " +
                                (newer ? u"the newer " : u"") + FullPath(name);
    if (FirstTimeInRun(line)) SayOnStandardError(line);
}

void ReportCopyInPlaceOf(const std::u16string& copy, const std::u16string& installed) {
    const std::u16string line =
        u"Reading the data folder's copy " + FullPath(copy) + u" in place of " + FullPath(installed);
    if (FirstTimeInRun(line)) LogWhenDebugVarIsOn(0, line);
}

Platform::Stream OpenInDataFolder(const std::u16string& name, Platform::Access access) {
    const std::u16string path = File::GetAppDataFolder() + name;
    MakeDataFolders(File::SplitPath(path));

    const bool keepsContent = access == Platform::Access::Append || access == Platform::Access::ReadWrite;
    // Going on without the copy would hide the installed file behind an empty one.
    if (keepsContent && !File::Exists(path) && File::Exists(name) && !File::CopyToAppData(name)) return nullptr;
    return OpenFile(path, access);
}

int SeekStream(std::FILE* stream, int offset, int whence) {
    if (!stream) return kNotOpen;
    return std::fseek(stream, offset, whence) == 0 ? TellStream(stream) : kNoPosition;
}

int TellStream(std::FILE* stream) {
    if (!stream) return kNotOpen;

    const auto position = std::ftell(stream);
    return position >= 0 && position <= INT_MAX ? static_cast<int>(position) : kNoPosition;
}

}  // namespace Kv
