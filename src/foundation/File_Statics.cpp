#include <algorithm>
#include <mutex>
#include <span>

#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/Utf.h"
#include "platform/Folders.h"

using Kv::Platform::Access;

namespace {

// Stored files depend on this value.
constexpr unsigned char kScrambleKey = 0xA7;
constexpr char16_t kSeparators[] = u"\\/";

std::mutex dataFolderMutex;

/// Whether a relative path climbs, at any point, above the folder it starts from.
bool LeavesItsFolder(std::u16string_view path) {
    int depth = 0;
    for (size_t start = 0; start < path.size();) {
        const size_t end = std::min(path.find_first_of(kSeparators, start), path.size());
        const std::u16string_view part = path.substr(start, end - start);
        if (part == u"..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != u".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

std::u16string File::_vendorName;
bool File::_vendorSet = false;
bool File::_initialized = false;
std::u16string File::_appDataFolder;

std::u16string Kv::CreateProgramFolder(const std::u16string& vendor) {
    const std::string userFolder = Platform::UserDataFolder();
    if (userFolder.empty()) return {};

    std::u16string folder = FromUtf8(userFolder) + u'/' + vendor + u'/' + File::GetAppName() + u'/';
    Kv::MakeDataFolders(folder);
    return folder;
}

void Kv::Scramble(std::string& bytes) {
    File::DecryptData(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
}

void File::SetVendor(const std::u16string& name) {
    const std::lock_guard lock(dataFolderMutex);
    _vendorName = name;
    _vendorSet = true;
}

bool File::IsVendorSet() {
    const std::lock_guard lock(dataFolderMutex);
    return _vendorSet;
}

std::u16string File::GetAppDataFolder() {
    const std::lock_guard lock(dataFolderMutex);
    if (_vendorSet && !_initialized) {
        _appDataFolder = CreateAppDataFolder();
        _initialized = true;
    }
    return _appDataFolder;
}

std::string File::GetAppDataFolderAsString() {
    return Kv::ToUtf8(GetAppDataFolder());
}

std::u16string File::CreateAppDataFolder() {
    return Kv::CreateProgramFolder(_vendorName);
}

std::u16string File::GetAppName() {
    const std::u16string path = Kv::FromUtf8(Kv::Platform::ExecutablePath());
    const std::u16string name = path.substr(path.rfind(u'/') + 1);
    return name.substr(0, name.find(u'.'));
}

bool File::Exists(const std::u16string& path) {
    return Kv::OpenFile(path, Access::Read) != nullptr;
}

int File::FileSize(const std::u16string& path) {
    return std::max(0, Kv::Platform::SizeOfFile(Kv::OpenFile(path, Access::Read).get()));
}

bool File::Copy(const std::u16string& from, const std::u16string& to) {
    // In one step, so that a copy that fails halfway leaves `to` as it was.
    const std::optional<std::string> bytes = Kv::ReadWholeFile(from);
    return bytes && Kv::Platform::ReplaceFile(Kv::NativePath(to), *bytes);
}

bool File::Rename(const std::u16string& from, const std::u16string& to) {
    return Kv::Platform::MoveFile(Kv::NativePath(from), Kv::NativePath(to));
}

bool File::Delete(const std::u16string& path) {
    const std::u16string folder = GetAppDataFolder();
    const bool isAbsolute = folder.empty() && path.find_first_of(kSeparators) == 0;
    return !isAbsolute && !LeavesItsFolder(path) && Kv::Platform::RemoveFile(Kv::NativePath(folder + path));
}

bool File::CreateFolder(const std::u16string& path) {
    return Kv::Platform::MakeFolder(Kv::NativePath(path), Kv::Platform::FolderMode::ByMask);
}

bool File::CreateFolderChain(const std::u16string& path) {
    return path.empty() || Kv::Platform::MakeFolders(Kv::NativePath(path), Kv::Platform::FolderMode::ByMask);
}

bool File::CopyToAppData(const std::u16string& path) {
    const std::u16string target = GetAppDataFolder() + path;
    if (Kv::IsPresent(target)) return false;

    // In one step, since half a copy would hide the installed file.
    const std::optional<std::string> bytes = Kv::ReadWholeFile(path);
    return bytes && Kv::ReplaceFile(target, *bytes);
}

std::u16string File::SplitPath(const std::u16string& path) {
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::u16string::npos || separator == 0 ? std::u16string() : path.substr(0, separator + 1);
}

void File::DecryptData(unsigned char* data, unsigned int size) {
    for (unsigned char& byte : std::span(data, size)) byte ^= kScrambleKey;
}

bool File::LoadEncryptedFile(const std::u16string& name, void** data, int* size) {
    if (!data || !size) return false;
    *data = nullptr;
    *size = 0;

    const std::u16string twin = name + u'e';
    const bool hasTwin = Exists(twin);
    std::optional<std::string> bytes = Kv::ReadWholeFile(hasTwin ? twin : name);
    if (!bytes) return false;

    if (!hasTwin) {
        Kv::Scramble(*bytes);
        Kv::ReplaceFile(twin, *bytes);
    }
    Kv::Scramble(*bytes);

    char* const buffer = new char[bytes->size()];
    bytes->copy(buffer, bytes->size());
    *data = buffer;
    *size = static_cast<int>(bytes->size());
    return true;
}
