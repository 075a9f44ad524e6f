#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Api.h"
#include "foundation/Encoding.h"

namespace Kv::Platform {
struct StreamCloser;
}

/// Reads a whole file into memory, from the data folder when it has a copy, and hands out its lines or bytes.
class KORVANE_API InputFile {
public:
    explicit InputFile(std::u16string name, Encryption encryption = Encryption::Plain, OpenMode mode = OpenMode::Text);
    virtual ~InputFile();

    /// These take effect only before the first `Open`.
    virtual void SetEncryption(Encryption encryption);
    virtual void SetMode(OpenMode mode);

    /// Reads and unscrambles the file, and finds its encoding by its byte-order mark.
    virtual bool Open();
    /// The data stays until the object dies.
    virtual void Close();
    virtual bool IsOpened();
    virtual std::u16string GetFileName();
    virtual Encoding GetEncoding();
    /// The bytes held, with the mark.
    virtual int GetFileSize();

    /// The bytes after the mark; null when there are none.
    virtual const unsigned char* GetData();
    virtual int GetDataSize();
    /// The same bytes, undecoded, seen as 16-bit units; null for an ANSI file.
    virtual const char16_t* GetWData();
    virtual int GetWDataSize();

    /// Copies up to `count` bytes and gives their number; 0 for a UCS-2 file.
    virtual int Read(char* buffer, int count);
    /// Always 0: wide text is read by line.
    virtual int Read(char16_t* buffer, int count);
    /// The next line, without its line feed. False at the end, and where the file ends inside a UTF-8 sequence.
    virtual bool ReadLine(std::u16string& line, int* length = nullptr);
    /// The next line's bytes. False for a UCS-2 file.
    virtual bool ReadLine(std::string& line, int* length = nullptr);
    /// Copies the bytes not yet read and gives their number. The caller frees `out` with `delete[]`.
    virtual int LoadData(char*& out);

    /// The executable's folder, ending in '/'.
    static const std::u16string& GetDefaultWorkingDirectory();

protected:
    /// As those of `File`, on the stream, which is open only inside `Open`.
    virtual int Seek(int offset, int whence);
    virtual int Tell();

    virtual Encoding DetermineEncoding(const unsigned char* bytes, int size, int& markLength);
    /// The code point at `bytes`. A byte that begins no well-formed sequence is one of its own value. When the data end
    /// inside a sequence, it and `length` are 0.
    virtual char32_t DecodeUTF8(const unsigned char* bytes, int available, int& length);
    /// 0 when fewer than two bytes are available.
    virtual char16_t DecodeUCS2(const unsigned char* bytes, int available);

private:
    bool ReadWideLine(std::u16string& line);
    int CopyBytes(char* buffer, int count);
    const unsigned char* BytesAt(int offset) const;
    int Remaining() const;

    std::u16string _fileName;
    Encryption _encryption;
    OpenMode _mode;
    Encoding _encoding = Encoding::Unknown;
    bool _everOpened = false;
    bool _loaded = false;
    std::unique_ptr<std::unique_ptr<std::FILE, Kv::Platform::StreamCloser>> _stream;  ///< Never null.
    std::string _text;  // Without the mark, so that it is aligned for 16-bit units.
    int _markLength = 0;
    int _position = 0;
};
