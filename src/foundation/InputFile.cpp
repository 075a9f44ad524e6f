/*
 * Loads a whole file into `_text` in one go and serves each later read from that memory. `Open`
 * reads and closes the stream, unscrambles, strips the byte-order mark and, in text mode, the
 * carriage returns. After that, `Read`, `LoadData` and both `ReadLine` forms move one shared
 * cursor, `_position`, so mixed calls carry on where the last one stopped. The decoders look at
 * bytes without moving it; their callers advance it by what was consumed.
 */
#include "foundation/InputFile.h"

#include <algorithm>
#include <utility>

#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/Utf.h"
#include "platform/FileSystem.h"
#include "platform/Folders.h"

namespace {

constexpr int kUcs2UnitSize = 2;

std::string_view AsBytes(const unsigned char* bytes, int size) {
    return {reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)};
}

}  // namespace

InputFile::InputFile(std::u16string name, Encryption encryption, OpenMode mode)
    : _fileName(std::move(name)),
      _encryption(encryption),
      _mode(mode),
      _stream(std::make_unique<Kv::Platform::Stream>()) {}

// Defined here, where `StreamCloser` is complete: destroying `_stream` needs its definition, and
// the header only declares it.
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
    // The stream is needed no longer, as all data is in `bytes`. `IsOpened` therefore tells
    // whether the load worked, not whether a stream is open.
    Close();

    _loaded = bytes.has_value();
    // A failed read leaves an empty text, so the readers find nothing left instead of data from an
    // earlier `Open`.
    _text = std::move(bytes).value_or("");
    _markLength = 0;
    _position = 0;
    if (!_loaded) return false;

    // Must come before the encoding is looked for, since the mark is scrambled along with the
    // rest. The removal of carriage returns comes last because it depends on the encoding.
    if (_encryption == Encryption::Scrambled) Kv::Scramble(_text);
    _encoding = DetermineEncoding(BytesAt(0), Remaining(), _markLength);
    _text.erase(0, _markLength);
    if (_mode == OpenMode::Text) RemoveCarriageReturns();
    return true;
}

void InputFile::RemoveCarriageReturns() {
    if (_encoding != Encoding::Ucs2) {
        std::erase(_text, '\r');
        return;
    }

    // Compacts in place: `kept` never passes `i`, so no unit is overwritten before it is read.
    // Whole units are compared, because a 0x0D byte may be half of another character: U+010D is
    // stored as 0D 01 and must stay. An odd last byte is kept too.
    size_t kept = 0;
    for (size_t i = 0; i < _text.size(); i += kUcs2UnitSize) {
        const std::string_view unit = std::string_view(_text).substr(i, kUcs2UnitSize);
        if (unit == std::string_view("\r\0", kUcs2UnitSize)) continue;
        for (const char byte : unit) _text[kept++] = byte;
    }
    _text.resize(kept);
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
    // In text mode this is less than the size on disk by the carriage returns removed.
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
    return GetDataSize() / kUcs2UnitSize;
}

int InputFile::Read(char* buffer, int count) {
    if (!buffer || count <= 0 || _encoding == Encoding::Ucs2) return 0;
    return CopyBytes(buffer, count);
}

int InputFile::Read(char16_t* /*buffer*/, int /*count*/) {
    return 0;
}

int InputFile::LoadData(char*& out) {
    // A loaded file with nothing left still gives a non-null, empty array that the caller must
    // free. Null means only that nothing was loaded.
    out = _loaded ? new char[Remaining()] : nullptr;
    return CopyBytes(out, Remaining());
}

bool InputFile::ReadLine(std::string& line, int* length) {
    line.clear();
    const bool hasLine = _encoding != Encoding::Ucs2 && Remaining() > 0;
    if (hasLine) {
        // A last line without a line feed ends at the end of the text. With "ab\ncd", the first
        // call gives "ab" and moves to 3, the second gives "cd" and moves to 5, and the third
        // returns false. A line feed at the very end starts no further empty line.
        const size_t end = std::min(_text.find('\n', _position), _text.size());
        line.assign(_text, _position, end - _position);
        _position = static_cast<int>(std::min(end + 1, _text.size()));
    }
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
    if (_encoding == Encoding::Utf8) return ReadUtf8Line(line);
    if (_encoding == Encoding::Ucs2) return ReadUcs2Line(line);

    // The remaining encodings go through the byte reader, and each byte becomes one 16-bit unit.
    std::string bytes;
    const bool hasLine = ReadLine(bytes);
    line = Kv::FromLatin1(bytes);
    return hasLine;
}

bool InputFile::ReadUtf8Line(std::u16string& line) {
    while (Remaining() > 0) {
        int length = 0;
        const char32_t codePoint = DecodeUTF8(BytesAt(_position), Remaining(), length);
        // The cursor stays on the cut-off sequence, so later calls fail here as well. `line` keeps
        // what was decoded before it.
        if (length <= 0) return false;

        _position += length;
        if (codePoint == U'\n') break;
        Kv::AppendCodePoint(line, codePoint);
    }
    return true;
}

bool InputFile::ReadUcs2Line(std::u16string& line) {
    while (Remaining() > 0) {
        const char16_t unit = DecodeUCS2(BytesAt(_position), Remaining());
        // With one odd byte left, the cursor moves by 1 rather than past the end; that byte has
        // given a unit of 0.
        _position += std::min(kUcs2UnitSize, Remaining());
        if (unit == u'\n') break;
        line += unit;
    }
    return true;
}

const std::u16string& InputFile::GetDefaultWorkingDirectory() {
    static const std::u16string folder = [] {
        const std::u16string path = Kv::FromUtf8(Kv::Platform::ExecutablePath());
        // "/opt/game/run" gives "/opt/game/". Without a slash, `rfind` gives `npos`, which plus 1
        // wraps to 0, and the folder is empty.
        return path.substr(0, path.rfind(u'/') + 1);
    }();
    return folder;
}

int InputFile::Seek(int offset, int whence) {
    // Works on the stream alone; the cursor of the loaded text does not move.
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
    // A negative count would turn into a huge `size_t`, hence the clamp to 0.
    const Kv::Utf8Sequence sequence = Kv::DecodeUtf8(AsBytes(bytes, std::max(available, 0)));
    length = sequence.length;
    return sequence.codePoint;
}

char16_t InputFile::DecodeUCS2(const unsigned char* bytes, int available) {
    // Low byte first: 41 04 gives 0x0441.
    return available < kUcs2UnitSize ? 0 : static_cast<char16_t>(bytes[0] | bytes[1] << 8);
}

int InputFile::CopyBytes(char* buffer, int count) {
    // `copy` stops at the end of the text by itself, but throws when `_position` lies beyond it,
    // so each reader must keep the cursor within the size.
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
