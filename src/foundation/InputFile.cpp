#include "foundation/InputFile.h"

#include <algorithm>
#include <utility>

#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/TextLines.h"
#include "foundation/Utf.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"

namespace {

std::string_view AsBytes(const unsigned char* bytes, int size) {
    return {reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)};
}

}  // namespace

InputFile::InputFile(std::u16string name, Encryption encryption, OpenMode mode)
    : _fileName(std::move(name)),
      _encryption(encryption),
      _mode(mode),
      _stream(std::make_unique<Kv::Platform::Stream>()) {}

InputFile::~InputFile() = default;

void InputFile::SetEncryption(Encryption encryption) {
    if (!_everOpened) _encryption = encryption;
}

void InputFile::SetMode(OpenMode mode) {
    if (!_everOpened) _mode = mode;
}

bool InputFile::Open() {
    _everOpened = true;
    *_stream = Kv::OpenFile(Kv::ShadowedPath(_fileName), Kv::Platform::Access::Read);
    std::optional<std::string> bytes = Kv::Platform::ReadStream(_stream->get());
    Close();

    _loaded = bytes.has_value();
    _text = std::move(bytes).value_or("");
    _markLength = 0;
    _position = 0;
    if (!_loaded) return false;

    if (_encryption == Encryption::Scrambled) Kv::Scramble(_text);
    _encoding = DetermineEncoding(BytesAt(0), Remaining(), _markLength);
    _text.erase(0, _markLength);
    if (_mode == OpenMode::Text) Kv::RemoveCarriageReturns(_text, _encoding);
    return true;
}

void InputFile::Close() {
    _stream->reset();
}

bool InputFile::IsOpened() {
    return _loaded;
}

std::u16string InputFile::GetFileName() {
    return _fileName;
}

Encoding InputFile::GetEncoding() {
    return _encoding;
}

int InputFile::GetFileSize() {
    return _markLength + static_cast<int>(_text.size());
}

const unsigned char* InputFile::GetData() {
    return _text.empty() ? nullptr : BytesAt(0);
}

int InputFile::GetDataSize() {
    return static_cast<int>(_text.size());
}

const char16_t* InputFile::GetWData() {
    return _encoding == Encoding::Ansi ? nullptr : reinterpret_cast<const char16_t*>(GetData());
}

int InputFile::GetWDataSize() {
    return GetDataSize() / Kv::kUcs2UnitSize;
}

int InputFile::Read(char* buffer, int count) {
    if (!buffer || count <= 0 || _encoding == Encoding::Ucs2) return 0;
    return CopyBytes(buffer, count);
}

int InputFile::Read(char16_t* /*buffer*/, int /*count*/) {
    return 0;
}

int InputFile::LoadData(char*& out) {
    out = _loaded ? new char[Remaining()] : nullptr;
    return CopyBytes(out, Remaining());
}

bool InputFile::ReadLine(std::string& line, int* length) {
    const bool hasLine = _encoding != Encoding::Ucs2 && Remaining() > 0;
    line = hasLine ? Kv::CutByteLine(_text, _position) : std::string_view();
    if (length) *length = static_cast<int>(line.size());
    return hasLine;
}

bool InputFile::ReadLine(std::u16string& line, int* length) {
    line.clear();
    const bool hasLine = Remaining() > 0 && ReadWideLine(line);
    if (length) *length = static_cast<int>(line.size());
    return hasLine;
}

bool InputFile::ReadWideLine(std::u16string& line) {
    const auto decodeUtf8 = [this](const unsigned char* bytes, int available, int& length) {
        return DecodeUTF8(bytes, available, length);
    };
    const auto decodeUcs2 = [this](const unsigned char* bytes, int available) { return DecodeUCS2(bytes, available); };
    switch (_encoding) {
        case Encoding::Utf8: return Kv::CutUtf8Line(_text, _position, line, decodeUtf8);
        case Encoding::Ucs2: Kv::CutUcs2Line(_text, _position, line, decodeUcs2); return true;
        default: {
            std::string bytes;
            const bool hasLine = ReadLine(bytes);
            line = Kv::FromLatin1(bytes);
            return hasLine;
        }
    }
}

const std::u16string& InputFile::GetDefaultWorkingDirectory() {
    static const std::u16string folder = [] {
        const std::u16string path = Kv::FromUtf8(Kv::Platform::ExecutablePath());
        return path.substr(0, path.rfind(u'/') + 1);
    }();
    return folder;
}

int InputFile::Seek(int offset, int whence) {
    return Kv::SeekStream(_stream->get(), offset, whence);
}

int InputFile::Tell() {
    return Kv::TellStream(_stream->get());
}

Encoding InputFile::DetermineEncoding(const unsigned char* bytes, int size, int& markLength) {
    const Encoding encoding = Kv::DetectEncoding(AsBytes(bytes, size));
    markLength = static_cast<int>(Kv::ByteOrderMark(encoding).size());
    return encoding;
}

char32_t InputFile::DecodeUTF8(const unsigned char* bytes, int available, int& length) {
    return Kv::DecodeUtf8Unit(bytes, available, length);
}

char16_t InputFile::DecodeUCS2(const unsigned char* bytes, int available) {
    return Kv::DecodeUcs2Unit(bytes, available);
}

int InputFile::CopyBytes(char* buffer, int count) {
    const int copied = static_cast<int>(_text.copy(buffer, count, _position));
    _position += copied;
    return copied;
}

const unsigned char* InputFile::BytesAt(int offset) const {
    return reinterpret_cast<const unsigned char*>(_text.data()) + offset;
}

int InputFile::Remaining() const {
    return static_cast<int>(_text.size()) - _position;
}
