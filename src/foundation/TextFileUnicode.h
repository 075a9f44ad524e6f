#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Encoding.h"

namespace Kv::Platform {
struct StreamCloser;
}

/// A file of text lines for the game, 8-bit or UTF-16. It is read from the data folder first, and written there.
class KORVANE_API TextFileUnicode : public Debug {
public:
    static constexpr int kNarrow = static_cast<int>(Encoding::Ansi);
    static constexpr int kUtf16 = static_cast<int>(Encoding::Ucs2);

    /// The first object of a run leaves the empty file "existcheck" in the data folder. Objects start as UTF-16 when
    /// that worked.
    explicit TextFileUnicode(const std::u16string& name);
    ~TextFileUnicode() override;

    /// Reads the whole file, without its carriage returns. A failure is logged unless `quiet`.
    virtual bool OpenIn(bool quiet = false);
    /// Creates or truncates the file. Every `encoding` but `kNarrow` writes UTF-16.
    virtual bool OpenOut(int encoding = kUtf16);
    /// False at the end of the text.
    virtual bool GetLine(std::u16string& line);
    /// Adds CR LF. False when the line did not reach the file.
    virtual bool WriteLine(const std::u16string& line);
    virtual bool Close();
    /// The encoding.
    virtual int Unicode();

private:
    enum class State { Closed, Reading, Writing };

    std::u16string _fileName;
    int _encoding;
    State _state = State::Closed;
    std::u16string _text;
    size_t _position = 0;
    std::unique_ptr<std::unique_ptr<std::FILE, Kv::Platform::StreamCloser>> _output;  ///< Never null.
    size_t _bytesWritten = 0;
};
