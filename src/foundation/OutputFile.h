#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Api.h"
#include "foundation/Encoding.h"

namespace Kv::Platform {
struct StreamCloser;
}

/// Writes a file in the data folder. The first write to an empty file puts the encoding's byte-order mark before it.
class KORVANE_API OutputFile {
public:
    explicit OutputFile(std::u16string name, Encryption encryption = Encryption::Plain,
                        Encoding encoding = Encoding::Ansi, OpenMode mode = OpenMode::Text);
    virtual ~OutputFile();

    /// These two take effect only before the first open.
    virtual void SetEncoding(Encoding encoding);
    virtual void SetEncryption(Encryption encryption);
    /// Both modes write the same bytes.
    virtual void SetMode(OpenMode mode);

    /// Creates or truncates the file.
    virtual bool OpenW();
    /// Appends; to a copy of the installed file when the data folder has none yet.
    virtual bool OpenA();
    /// Closes the file and opens it again for appending.
    virtual void Flush();
    virtual void Close();
    virtual bool IsOpened();
    virtual std::u16string GetFileName();

    /// Gives `count`, or 0 when the write failed.
    virtual int Write(const char16_t* text, int count);
    /// For a UCS-2 or UTF-8 file the text is decoded as the C library's current locale says; 0 when it cannot be.
    virtual int Write(const char* text, int count);
    /// Writes the text and, with `newline`, CR LF.
    virtual bool WriteLine(const std::u16string& text, bool newline = true);
    virtual bool WriteLine(const std::string& text, bool newline = true);

    /// The data folder that this program has under the vendor "Zarn", whatever its own vendor is.
    static const std::u16string& GetDefaultWorkingDirectory();

protected:
    /// `mode` is "w" or "a".
    virtual bool Open(const char16_t* mode);
    /// As those of `File`.
    virtual int Seek(int offset, int whence);
    virtual int Tell();
    virtual void WriteBOM(Encoding encoding);

    OpenMode _mode;

private:
    bool WriteText(std::string bytes);
    bool WriteBytes(std::string bytes);

    std::u16string _fileName;
    Encryption _encryption;
    Encoding _encoding;
    bool _everOpened = false;
    bool _needsMark = false;
    std::unique_ptr<std::unique_ptr<std::FILE, Kv::Platform::StreamCloser>> _stream;  ///< Never null.
};
