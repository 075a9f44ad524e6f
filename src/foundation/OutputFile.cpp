/*
 * Writes text to a file in a chosen encoding, optionally scrambled. Both `Write` overloads turn
 * their text into bytes for `WriteText`, which puts a pending byte-order mark first, and
 * `WriteBytes` then scrambles and writes them. `Open` replaces the stream and decides whether a
 * mark is due, so writes give 0 until it has succeeded.
 */
#include "foundation/OutputFile.h"

#include <cstdlib>
#include <cwchar>
#include <optional>
#include <utility>

#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/Utf.h"
#include "platform/FileSystem.h"

namespace {

/// One character for each byte, as the current locale reads it; nothing when a byte is no character by itself.
std::optional<std::u16string> WidenByLocale(std::string_view bytes) {
    std::u16string text;
    for (const unsigned char byte : bytes) {
        std::wint_t character = std::btowc(byte);
        // The "C" locale leaves the upper half undefined; an ANSI file reads it as itself.
        if (character == WEOF && MB_CUR_MAX == 1) character = byte;
        // In a UTF-8 locale a byte above 127 is only part of a character, so one such byte rejects
        // the whole text and `Write` gives 0 with nothing written. A zero byte does the same.
        if (character == WEOF || character == 0) return std::nullopt;
        Kv::AppendCodePoint(text, character);
    }
    return text;
}

template <typename Char>
bool WriteLineTo(OutputFile& file, const std::basic_string<Char>& text, bool newline) {
    constexpr Char kLineEnd[] = {'\r', '\n'};
    // Empty text has to skip `Write`, whose 0 for a count of 0 would look like a failure here. The
    // line end goes through the same overload as the text, so it gets the same encoding.
    if (!text.empty() && file.Write(text.data(), static_cast<int>(text.size())) <= 0) return false;
    return !newline || file.Write(kLineEnd, std::size(kLineEnd)) > 0;
}

}  // namespace

OutputFile::OutputFile(std::u16string name, Encryption encryption, Encoding encoding, OpenMode mode)
    : _mode(mode),
      _fileName(std::move(name)),
      _encryption(encryption),
      _encoding(encoding),
      _stream(std::make_unique<Kv::Platform::Stream>()) {}

// Defined here because the header only declares `StreamCloser`, which must be complete where the
// stream is destroyed.
OutputFile::~OutputFile() = default;

void OutputFile::SetEncoding(Encoding encoding) {
    if (!_everOpened) _encoding = encoding;
}

void OutputFile::SetEncryption(Encryption encryption) {
    if (!_everOpened) _encryption = encryption;
}

void OutputFile::SetMode(OpenMode mode) {
    _mode = mode;
}

bool OutputFile::OpenW() {
    return Open(u"w");
}

bool OutputFile::OpenA() {
    return Open(u"a");
}

bool OutputFile::Open(const char16_t* mode) {
    using Kv::Platform::Access;

    // Set before the attempt, so even a failed open fixes the encoding and the encryption.
    _everOpened = true;
    // Closing the old stream first gets its buffered text into the file before the file is opened
    // again and its size is taken.
    _stream->reset();
    *_stream = Kv::OpenInDataFolder(_fileName, mode[0] == u'a' ? Access::Append : Access::Write);
    // Appending to a file that already has content must not put a second mark in its middle.
    _needsMark = Kv::Platform::SizeOfFile(_stream->get()) == 0;
    return *_stream != nullptr;
}

void OutputFile::Flush() {
    Close();
    // Reopening with `OpenW` would truncate what was just written. On a closed file, this opens
    // it.
    OpenA();
}

void OutputFile::Close() {
    _stream->reset();
}

bool OutputFile::IsOpened() {
    return *_stream != nullptr;
}

std::u16string OutputFile::GetFileName() {
    return _fileName;
}

int OutputFile::Write(const char16_t* text, int count) {
    if (!*_stream || !text || count <= 0) return 0;
    // The result counts units of the input, not the bytes they became.
    return WriteText(Kv::EncodeText(std::u16string_view(text, count), _encoding)) ? count : 0;
}

int OutputFile::Write(const char* text, int count) {
    if (!*_stream || !text || count <= 0) return 0;
    // ANSI bytes go out as they are, so the locale matters only for the other encodings.
    if (_encoding == Encoding::Ansi) return WriteText(std::string(text, count)) ? count : 0;

    const std::optional<std::u16string> wide = WidenByLocale(std::string_view(text, count));
    return wide && WriteText(Kv::EncodeText(*wide, _encoding)) ? count : 0;
}

bool OutputFile::WriteLine(const std::u16string& text, bool newline) {
    return WriteLineTo(*this, text, newline);
}

bool OutputFile::WriteLine(const std::string& text, bool newline) {
    return WriteLineTo(*this, text, newline);
}

const std::u16string& OutputFile::GetDefaultWorkingDirectory() {
    static const std::u16string folder = Kv::CreateProgramFolder(u"Zarn");
    return folder;
}

int OutputFile::Seek(int offset, int whence) {
    return Kv::SeekStream(_stream->get(), offset, whence);
}

int OutputFile::Tell() {
    return Kv::TellStream(_stream->get());
}

void OutputFile::WriteBOM(Encoding encoding) {
    WriteBytes(std::string(Kv::ByteOrderMark(encoding)));
}

bool OutputFile::WriteText(std::string bytes) {
    // The flag is cleared before the mark is written, so each open gives at most one. The mark
    // passes through `WriteBytes` and is scrambled like the text.
    if (std::exchange(_needsMark, false)) WriteBOM(_encoding);
    return WriteBytes(std::move(bytes));
}

bool OutputFile::WriteBytes(std::string bytes) {
    if (_encryption == Encryption::Scrambled) Kv::Scramble(bytes);
    return *_stream && std::fwrite(bytes.data(), 1, bytes.size(), _stream->get()) == bytes.size();
}
