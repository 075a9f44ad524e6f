#include "foundation/FileIo.h"

#include <algorithm>
#include <climits>

#include "foundation/File.h"
#include "foundation/Utf.h"

namespace Kv {
namespace {

constexpr int kNotOpen = -1;
constexpr int kNoPosition = -2;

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

bool ReplaceFile(const std::u16string& path, std::string_view bytes) {
    File::CreateFolderChain(File::SplitPath(path));
    return Platform::ReplaceFile(NativePath(path), bytes);
}

bool IsPresent(const std::u16string& path) {
    return Platform::PathExists(NativePath(path));
}

bool IsUnreadable(const std::u16string& path) {
    return Platform::IsUnreadable(NativePath(path));
}

std::u16string ShadowedPath(const std::u16string& name) {
    std::u16string copy = File::GetAppDataFolder() + name;
    return IsPresent(copy) ? copy : name;
}

Platform::Stream OpenInDataFolder(const std::u16string& name, Platform::Access access) {
    const std::u16string path = File::GetAppDataFolder() + name;
    File::CreateFolderChain(File::SplitPath(path));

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
