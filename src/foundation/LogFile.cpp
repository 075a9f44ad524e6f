/*
 * Writes stamped log lines on top of `OutputFile`. An ordinary line is not flushed here, while an
 * error is framed and flushed at once.
 */
#include "foundation/LogFile.h"

#include <utility>

#include "foundation/Clock.h"
#include "foundation/Debug.h"

namespace {

constexpr int kCatchMarkerCount = 5;

}  // namespace

LogFile::LogFile(std::u16string name) : OutputFile(std::move(name), Encryption::Plain, Encoding::Ansi, OpenMode::Raw) {
    OpenW();
    Flush();
}

void LogFile::OutLine(const std::u16string& text) {
    WriteTime();
    WriteLine(text);
}

void LogFile::ErrLine(int code, const std::u16string& text) {
    if (code == Debug::kCatchCode) {
        // The extra markers go before the usual frame, which follows for this code as well.
        for (int i = 0; i < kCatchMarkerCount; ++i) WriteLine("***CATCH-ERROR***");
        WriteLine("");
    }
    for (const char* line : {"***ERROR******", "", "***ERROR***"}) WriteLine(line);
    OutLine(text);
    for (const char* line : {"", "***ERROR******", ""}) WriteLine(line);
    Flush();
}

void LogFile::WriteTime() {
    // The `false` keeps the line open, so the caller's text follows the stamp. Ticks are padded to
    // ten places: 1234 is preceded by six spaces.
    WriteLine(Kv::Format(u"%10d: ", Kv::Clock::Ticks()), false);
}
