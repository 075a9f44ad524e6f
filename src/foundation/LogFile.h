#pragma once

#include "foundation/Api.h"
#include "foundation/OutputFile.h"

/// The file behind the log: 8-bit lines, stamped with the clock's ticks.
class KORVANE_API LogFile : public OutputFile {
public:
    /// Empties the file and keeps it open for appending.
    explicit LogFile(std::u16string name);

    void OutLine(const std::u16string& text);
    /// Frames the line with markers, more of them for `Debug::kCatchCode`, and flushes the file.
    void ErrLine(int code, const std::u16string& text);

private:
    void WriteTime();
};
