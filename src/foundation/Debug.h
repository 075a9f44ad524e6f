#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Api.h"
#include "foundation/Format.h"
#include "foundation/Guard.h"

namespace Kv {

class Rectangle;

/// A log code, with the place in the source that gave it. Callers pass a plain number.
struct LocatedCode {
    LocatedCode(int code, const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : code(code), file(file), line(line) {}

    int code;
    const char* file;
    int line;
};

}  // namespace Kv

/// The base of nearly every class: a name in the registry of live objects, and the operations that write the log.
///
/// A log code below 0 is an error, 0 is information, and a code above 0 is a detail, written only when it is below the
/// object's log level. Any thread may log. Without a log file (see `AllowDebugDotText`) every message is dropped.
class KORVANE_API Debug {
public:
    /// The code of an error that is framed as a caught exception.
    static constexpr int kCatchCode = -2;

    Debug();
    explicit Debug(std::u16string name);
    /// A copy shares the registry slot of its source: destroying either empties it.
    Debug(const Debug& other);
    Debug& operator=(const Debug& other);
    virtual ~Debug();

    /// Called under the log lock with the text of each message that `DebugVar2` has written. It may log.
    virtual void DebugFinal(const std::u16string& text);
    /// The copyright line of the log's banner.
    virtual std::u16string GetCopyright();

    void SetName(const std::u16string& name);
    std::u16string GetName() const;
    void SetShortName(const std::u16string& name);
    std::u16string GetShortName() const;
    void SetPos(const std::u16string& text);
    void SetSize(const std::u16string& text);
    /// Replaces the id text, which starts as the registry index.
    void SetId(const std::u16string& text);
    /// The prefix of the object's log lines: "(short name)" when there is one, else "(name:pos:size:id)".
    std::u16string GetFullName() const;

    /// The object's own log switch, on at first.
    void SetDebugFlag(bool on) { _debugFlag = on; }
    bool GetDebugFlag() const { return _debugFlag; }
    /// As `SetDebugFlag`; with `all`, the switch of the whole log is set too.
    void DebugOn(bool all = false);
    void DebugOff(bool all = false);
    void SetLogLevel(int level) { _logLevel = level; }
    int GetLogLevel() const { return _logLevel; }
    /// Whether the library's optional diagnostics are written: what `UseDebugVar` said when the object was made.
    bool GetDebugVarFlag() const { return _useDebugVar; }

    /// Sets the debug-var flag of the objects made from now on.
    static void UseDebugVar(bool use);
    /// What the debug-var flag of an object made now would be.
    static bool IsDebugVarUsed();
    /// Makes the next object that is made log every code, whatever the switches and its level say.
    static void ForceDebugOn();
    /// Sets the fast-failure switch, which the next logged error turns off, and returns what it was.
    static bool ShowFastFailure(bool show);
    static bool IsFastFailureShown();

    /// Logs a message, formatted as by `Kv::Format`. One that is dropped is never formatted.
    template <typename... Args>
    void DebugVar2(int code, std::u16string_view format, const Args&... args) const {
        if (WouldLog(code)) Log(code, nullptr, format, Pack(args...));
    }
    void DebugVar2(int code, std::u16string_view format, Kv::FormatArgs args) const;
    /// `DebugVar2` of a temporary unnamed object, for static code. A dropped line makes no object and takes no lock.
    template <typename... Args>
    static void DebugUnnamed(int code, std::u16string_view format, const Args&... args) {
        if (NewObjectMightLog(code)) Debug().DebugVar2(code, format, args...);
    }
    /// Gives the next error of this object a block that names this place.
    void DebugSet(const char* sourceFile, int line) const;

    /// `DebugVar2`, only while the debug-var flag is set.
    template <typename... Args>
    void DebugTrace(int code, std::u16string_view format, const Args&... args) const {
        if (_useDebugVar) DebugVar2(code, format, args...);
    }
    /// `DebugSet` with the caller's place and then `DebugVar2`, only while the debug-var flag is set:
    /// `DebugError(-1, u"Cannot open %s", name)`.
    template <typename... Args>
    void DebugError(Kv::LocatedCode code, std::u16string_view format, const Args&... args) const {
        if (_useDebugVar) DebugErrorAlways(code, format, args...);
    }
    /// `DebugError`, whatever the debug-var flag says.
    template <typename... Args>
    void DebugErrorAlways(Kv::LocatedCode code, std::u16string_view format, const Args&... args) const {
        if (WouldLog(code.code)) Log(code.code, &code, format, Pack(args...));
    }
    /// `DebugErrorAlways`, but an error that comes before the log can open, while the vendor is not known, is kept and
    /// written when the log opens. For what is read on the way to the data folder.
    template <typename... Args>
    void DebugErrorKept(Kv::LocatedCode code, std::u16string_view format, const Args&... args) const {
        if (WouldLog(code.code)) {
            Log(code.code, &code, format, Pack(args...));
        } else if (MightLogLater()) {
            Keep(code, format, Pack(args...));
        }
    }
    /// Runs `body`; when that throws, logs `warning` as `DebugError` does (a code from 0 up gets no block) and returns
    /// false. `body` must not delete this object. `Kv::Guard` takes any other handler.
    template <typename Body>
    bool DebugGuard(Kv::LocatedCode code, std::u16string_view warning, Body&& body) const {
        return Kv::Guard(body, [&] { DebugError(code, u"%s", warning); });
    }

    /// Log plain text, its parts joined by a blank, at any log level and without calling `DebugFinal`.
    void DebugOut(std::u16string_view text) const;
    void DebugOut(std::u16string_view text, int number) const;
    void DebugOut(std::u16string_view first, std::u16string_view second) const;
    /// Logs the label and the rectangle, only while the debug-var flag is set.
    void DebugRect(int code, std::u16string_view label, const Kv::Rectangle& rect) const;
    /// Logs plain text as a caught exception.
    static void DebugCatch(std::u16string_view text);
    /// Writes one line without a prefix, whatever the switches say.
    static void DebugRaw(std::u16string_view text);

    /// Once this is on and the vendor is known (`File::SetVendor`), the next object that is made opens "debug.txt" in
    /// the data folder.
    static void AllowDebugDotText(bool allow);
    /// Puts the date and time into the log file's name.
    static void ExtendDebugFileName(bool extend);
    /// Writes the log's banner.
    void DebugInit();
    static void DebugFlush();
    /// Reports the objects that are still alive and closes the log.
    static void CloseDebugFile();

    static void SetProductName(const std::u16string& name);
    static void SetProductNameShort(const std::u16string& name);
    static void SetProductVersion(const std::u16string& version);
    static void SetProductDistributor(const std::u16string& distributor);
    static std::u16string GetProductName();
    static std::u16string GetProductNameShort();
    static std::u16string GetProductVersion();
    static std::u16string GetProductDistributor();
    static std::u16string GetLibraryVersion();

    /// `S2WS` and `WS2S` into a buffer of this object, valid until the next such call on it. Null gives null.
    const char16_t* C2W(const char* text) const;
    const char* W2C(const char16_t* text) const;
    /// Sign-extends each byte.
    static std::u16string S2WS(std::string_view text);
    /// Keeps the low byte of each unit. Not for paths: see `Kv::NativePath`.
    static std::string WS2S(std::u16string_view text);

    static bool FileExists(const std::u16string& path);
    /// Writes the line "1" to that file of the data folder.
    static void WriteSemaphoreFile(const std::u16string& file);
    static bool IsHeapValid() { return true; }
    static void DumpProfile() {}

    static std::atomic<bool> _AllowDebugDotText;
    static std::atomic<bool> _extendDebugFileName;

protected:
    /// Whether `ForceDebugOn` armed this object.
    bool LogsEveryLevel() const { return _logEveryLevel; }

    bool _useDebugVar = false;  ///< The debug-var flag.

private:
    struct Extras;

    template <typename... Args>
    static std::array<Kv::FormatArg, sizeof...(Args)> Pack(const Args&... args) {
        return {Kv::FormatArg(args)...};
    }

    void Init();
    void CopyFrom(const Debug& other);
    Extras& GetExtras() const;
    bool WouldLog(int code) const;
    static bool NewObjectMightLog(int code);
    void Log(int code, const Kv::LocatedCode* where, std::u16string_view format, Kv::FormatArgs args) const;
    void AppendMessage(std::u16string& text, int code, const Kv::LocatedCode* where, std::u16string_view format,
                       Kv::FormatArgs args) const;
    bool MightLogLater() const;
    void Keep(const Kv::LocatedCode& code, std::u16string_view format, Kv::FormatArgs args) const;
    static void WriteKeptLines();
    void LogNow(std::u16string_view format, Kv::FormatArgs args) const;

    bool _logEveryLevel = false;
    std::atomic<bool> _debugFlag = true;
    std::atomic<int> _logLevel = 0;
    int _registryIndex = 0;
    std::u16string _debugName;
    mutable std::unique_ptr<Extras> _extras;  // What few objects ever use; made on demand.
};
