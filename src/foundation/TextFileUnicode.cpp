#include "foundation/TextFileUnicode.h"

#include <algorithm>

#include "foundation/FileIo.h"
#include "foundation/Misses.h"
#include "foundation/Utf.h"
#include "platform/FileSystem.h"

namespace {

bool ProbeDataFolder() {
    static const bool writable = Kv::OpenInDataFolder(u"existcheck", Kv::Platform::Access::Write) != nullptr;
    return writable;
}

/// Takes complete pairs only.
std::u16string FromUtf16(std::string_view bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    }
    return text;
}

}  // namespace

TextFileUnicode::TextFileUnicode(const std::u16string& name)
    : Debug(name),
      _fileName(name),
      _encoding(ProbeDataFolder() ? kUtf16 : kNarrow),
      _output(std::make_unique<Kv::Platform::Stream>()) {}

TextFileUnicode::~TextFileUnicode() = default;

bool TextFileUnicode::OpenIn(bool quiet) {
    if (_state != State::Closed) {
        if (!quiet) DebugErrorAlways(-1, u"OpenIn failed - already open");
        return false;
    }
    const std::u16string path = Kv::ShadowedPath(_fileName);
    const std::optional<std::string> bytes = Kv::ReadWholeFile(path);
    if (!bytes) {
        if (!quiet) DebugErrorAlways(-1, u"OpenIn failed - fopen returned NULL - %s", Kv::MissedFile(_fileName, path));
        return false;
    }

    const std::string_view mark = Kv::ByteOrderMark(Encoding::Ucs2);
    _encoding = bytes->starts_with(mark) ? kUtf16 : kNarrow;
    _text = _encoding == kUtf16 ? FromUtf16(std::string_view(*bytes).substr(mark.size())) : Kv::FromLatin1(*bytes);
    std::erase(_text, u'\r');
    _position = 0;
    _state = State::Reading;
    return true;
}

bool TextFileUnicode::OpenOut(int encoding) {
    if (_state != State::Closed) {
        DebugVar2(-1, u"OpenOut failed - already open");
        return false;
    }
    _encoding = encoding;
    *_output = Kv::OpenInDataFolder(_fileName, Kv::Platform::Access::Write);
    if (!*_output) return false;

    _state = State::Writing;
    _bytesWritten = 0;
    return true;
}

bool TextFileUnicode::GetLine(std::u16string& line) {
    DebugTrace(2, u"TextFileUnicode - GetLine");
    if (_state != State::Reading || _position >= _text.size()) return false;

    const size_t end = std::min(_text.find(u'\n', _position), _text.size());
    line.assign(_text, _position, end - _position);
    _position = end + 1;
    return true;
}

bool TextFileUnicode::WriteLine(const std::u16string& line) {
    if (_state != State::Writing) return false;

    const Encoding encoding = _encoding == kNarrow ? Encoding::Ansi : Encoding::Ucs2;
    std::string bytes = Kv::EncodeText(line + u"\r\n", encoding);
    if (_bytesWritten == 0) bytes.insert(0, Kv::ByteOrderMark(encoding));

    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), _output->get());
    _bytesWritten += written;
    // A full disk shows only when the stream's buffer is written.
    return std::fflush(_output->get()) == 0 && written == bytes.size();
}

bool TextFileUnicode::Close() {
    _output->reset();
    _text = std::u16string();
    _state = State::Closed;
    return true;
}

int TextFileUnicode::Unicode() {
    return _encoding;
}
