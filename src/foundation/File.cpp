#include "foundation/File.h"

#include <new>
#include <utility>

#include "foundation/Debug.h"
#include "foundation/FileIo.h"
#include "platform/FileSystem.h"

using Kv::Platform::Access;

namespace {

Kv::Platform::Stream OpenByMode(const std::u16string& name, const std::string& mode) {
    if (mode == "r") return Kv::OpenFile(Kv::ShadowedPath(name), Access::Read);
    if (mode == "w") return Kv::OpenInDataFolder(name, Access::Write);
    if (mode == "a") return Kv::OpenInDataFolder(name, Access::Append);
    if (mode == "rw") return Kv::OpenInDataFolder(name, Access::ReadWrite);
    return Kv::Platform::OpenFile(Kv::NativePath(name), mode);
}

}  // namespace

File::File(std::u16string name) : _fileName(std::move(name)), _stream(std::make_unique<Kv::Platform::Stream>()) {}

File::~File() = default;

bool File::Open(const std::string& mode) {
    _stream->reset();
    *_stream = OpenByMode(_fileName, mode);
    _state = *_stream ? Opened : OpenFailed;
    return _state == Opened;
}

bool File::OpenR() {
    return Open("r");
}

bool File::OpenW() {
    return Open("w");
}

bool File::OpenA() {
    return Open("a");
}

bool File::OpenRW() {
    return Open("rw");
}

void File::Flush() {
    Close();
    OpenA();
}

void File::Close() {
    if (!*_stream) return;

    Kv::Platform::CloseFile(*_stream);
    _state = Closed;
}

int File::Read(char* buffer, int size) {
    if (!*_stream || !buffer || size <= 0) return 0;
    return static_cast<int>(std::fread(buffer, size, 1, _stream->get()));
}

int File::Write(const char* data, int size) {
    if (!*_stream || !data || size <= 0) return 0;
    return static_cast<int>(std::fwrite(data, size, 1, _stream->get()));
}

int File::Write(const std::u16string& text, int length) {
    if (!*_stream || text.empty()) return 0;

    const std::string bytes = Debug::WS2S(length > 0 ? text.substr(0, length) : text);
    return Write(bytes.data(), static_cast<int>(bytes.size()));
}

int File::Seek(int offset, int whence) {
    return Kv::SeekStream(_stream->get(), offset, whence);
}

int File::Tell() {
    return Kv::TellStream(_stream->get());
}

bool File::LoadData(char** data, int& size) {
    if (!data || !OpenR()) return false;

    const int length = Seek(0, SEEK_END);
    std::unique_ptr<char[]> buffer(length < 0 ? nullptr : new (std::nothrow) char[length]);
    const bool read = buffer && Seek(0, SEEK_SET) == 0 && (length == 0 || Read(buffer.get(), length) == 1);
    Close();
    if (!read) return false;

    *data = buffer.release();
    size = length;
    return true;
}

bool File::LoadData(std::u16string& out) {
    char* data = nullptr;
    int size = 0;
    if (!LoadData(&data, size)) return false;

    const std::unique_ptr<char[]> owner(data);
    out = Debug::S2WS(std::string_view(data, size));
    return true;
}

bool File::SaveData(const char* data, int size) {
    if (size < 0 || (size > 0 && !data)) return false;

    // The file is replaced in one step, so that a save that fails halfway leaves the previous one.
    _stream->reset();
    const std::u16string path = GetAppDataFolder() + _fileName;
    const std::string_view bytes(data ? data : "", size);
    const bool saved = Kv::ReplaceFile(path, bytes) || Kv::ReplaceFile(path, bytes);
    _state = saved ? Closed : OpenFailed;
    return saved;
}

bool File::SaveData(const std::u16string& text) {
    const std::string bytes = Debug::WS2S(text);
    return SaveData(bytes.c_str(), static_cast<int>(bytes.size()) + 1);
}

std::u16string File::GetFileName() {
    return _fileName;
}

int File::GetState() {
    return _state;
}

const char* File::MyW2C(const char16_t* text) {
    if (!text) return nullptr;

    _narrowText = Debug::WS2S(text);
    return _narrowText.c_str();
}
