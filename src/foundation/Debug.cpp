#include "foundation/Debug.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/File.h"
#include "foundation/LogFile.h"
#include "foundation/Misses.h"
#include "foundation/Rectangle.h"
#include "foundation/StandardError.h"
#include "foundation/Utf.h"
#include "platform/ThreadCanceller.h"

namespace {

constexpr int kRegistrySize = 100000;
constexpr int kLastIndex = 99998;
constexpr int kIndexAfterWrap = 999;
constexpr int kFirstReportedIndex = 4;
constexpr size_t kMaxMessageLength = 99999;
constexpr size_t kBannerWidth = 50;
// Enough for what the start reads before the vendor is known, and a bound for a program that never opens the log.
constexpr size_t kMaxKeptLines = 100;

std::atomic<bool> logSwitch = true;
std::atomic<bool> debugVarSwitch = false;
std::atomic<bool> logEveryLevelOnce = false;
std::atomic<bool> fastFailure = false;

// Guards what follows, and the names and extras of every object.
std::recursive_mutex logMutex;
// Also read without the lock, to drop messages cheaply.
std::atomic<LogFile*> logFile = nullptr;
const Debug* registry[kRegistrySize];
int indexCounter = 0;

struct KeptLine {
    int code;
    std::u16string line;
};
std::vector<KeptLine> keptLines;

struct SharedTexts {
    std::u16string productName = u"Unknown";
    std::u16string productNameShort = u"Unknown";
    std::u16string productVersion = u"Unknown";
    std::u16string distributor = u"Zarn";
    std::u16string messageBuffer;
};

/// Never destroyed, because static objects may log.
SharedTexts& Texts() {
    static SharedTexts& texts = *new SharedTexts;
    return texts;
}

/// The lock for writing the log file. Destructors log, and a killed thread cannot be unwound out of one.
struct WriteLock {
    Kv::Platform::UncancellableScope uncancellable;
    std::lock_guard<std::recursive_mutex> lock{logMutex};
};

void SetLocked(std::u16string& field, const std::u16string& text) {
    const std::lock_guard lock(logMutex);
    field = text;
}

std::u16string GetLocked(const std::u16string& field) {
    const std::lock_guard lock(logMutex);
    return field;
}

std::u16string DatedLogName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Kv::Format(u"debug_%d_%d_%d_%d_%d_%d.txt", local.tm_mon + 1, local.tm_mday, local.tm_year % 100,
                      local.tm_hour, local.tm_min, local.tm_sec);
}

/// Says where the log is, on standard error, once in a run: the data folder is not where a newcomer looks.
void AnnounceLog(LogFile& file) {
    static std::atomic<bool> announced = false;
    if (announced.exchange(true)) return;

    const std::u16string path = Kv::FullPath(File::GetAppDataFolder() + file.GetFileName());
    Kv::SayOnStandardError((file.IsOpened() ? u"logging to " : u"cannot write the log ") + path);
}

/// Opens the log when it is due, and then gives the line that says so.
std::optional<std::u16string> OpenLogWhenDue() {
    if (logFile || !Debug::_AllowDebugDotText || !File::IsVendorSet()) return std::nullopt;

    const WriteLock lock;
    if (logFile) return std::nullopt;

    auto* file = new LogFile(Debug::_extendDebugFileName ? DatedLogName() : u"debug.txt");
    logFile = file;
    AnnounceLog(*file);
    return file->GetFileName() + (file->IsOpened() ? u" opened." : u" not opened.");
}

}  // namespace

struct Debug::Extras {
    std::u16string shortName;
    std::u16string position;
    std::u16string size;
    std::optional<std::u16string> id;
    std::u16string errorFile;
    int errorLine = 0;  // 0: no error block is pending.
    std::u16string wideText;
    std::string narrowText;
};

std::atomic<bool> Debug::_AllowDebugDotText = false;
std::atomic<bool> Debug::_extendDebugFileName = false;

Debug::Debug() {
    Init();
}

Debug::Debug(std::u16string name) : _debugName(std::move(name)) {
    Init();
}

Debug::Debug(const Debug& other) {
    CopyFrom(other);
}

Debug& Debug::operator=(const Debug& other) {
    const std::lock_guard lock(logMutex);
    if (_registryIndex != other._registryIndex && registry[_registryIndex] == this) registry[_registryIndex] = nullptr;
    CopyFrom(other);
    return *this;
}

Debug::~Debug() {
    const std::lock_guard lock(logMutex);
    registry[_registryIndex] = nullptr;
}

void Debug::Init() {
    const std::optional<std::u16string> opening = OpenLogWhenDue();
    _useDebugVar = debugVarSwitch;
    _logEveryLevel = logEveryLevelOnce && logEveryLevelOnce.exchange(false);
    {
        const std::lock_guard lock(logMutex);
        _registryIndex = indexCounter > kLastIndex ? kIndexAfterWrap : indexCounter;
        indexCounter = _registryIndex + 1;
        registry[_registryIndex] = this;
    }
    if (!opening) return;

    DebugVar2(0, u"%s", *opening);
    WriteKeptLines();
}

void Debug::CopyFrom(const Debug& other) {
    const std::lock_guard lock(logMutex);
    _useDebugVar = other._useDebugVar;
    _logEveryLevel = other._logEveryLevel;
    _debugFlag = other._debugFlag.load();
    _logLevel = other._logLevel.load();
    _registryIndex = other._registryIndex;
    _debugName = other._debugName;
    _extras = other._extras ? std::make_unique<Extras>(*other._extras) : nullptr;
}

Debug::Extras& Debug::GetExtras() const {
    const std::lock_guard lock(logMutex);
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

void Debug::DebugFinal(const std::u16string& /*text*/) {}

std::u16string Debug::GetCopyright() {
    return u"Korvane game library, by Zarn";
}

void Debug::SetName(const std::u16string& name) {
    const std::lock_guard lock(logMutex);
    _debugName = name;
    registry[_registryIndex] = this;
}

std::u16string Debug::GetName() const {
    return GetLocked(_debugName);
}

void Debug::SetShortName(const std::u16string& name) {
    SetLocked(GetExtras().shortName, name);
}

std::u16string Debug::GetShortName() const {
    const std::lock_guard lock(logMutex);
    return _extras ? _extras->shortName : std::u16string();
}

void Debug::SetPos(const std::u16string& text) {
    SetLocked(GetExtras().position, text);
}

void Debug::SetSize(const std::u16string& text) {
    SetLocked(GetExtras().size, text);
}

void Debug::SetId(const std::u16string& text) {
    const std::lock_guard lock(logMutex);
    GetExtras().id = text;
}

std::u16string Debug::GetFullName() const {
    const std::lock_guard lock(logMutex);
    const Extras none;
    const Extras& extras = _extras ? *_extras : none;
    if (!extras.shortName.empty()) return Kv::Format(u"(%s)", extras.shortName);

    const Kv::FormatArg id = extras.id ? Kv::FormatArg(*extras.id) : Kv::FormatArg(_registryIndex);
    return Kv::Format(u"(%s:%s:%s:%s)", _debugName, extras.position, extras.size, id);
}

void Debug::DebugOn(bool all) {
    _debugFlag = true;
    if (all) logSwitch = true;
}

void Debug::DebugOff(bool all) {
    _debugFlag = false;
    if (all) logSwitch = false;
}

void Debug::UseDebugVar(bool use) {
    debugVarSwitch = use;
}

bool Debug::IsDebugVarUsed() {
    return debugVarSwitch;
}

void Debug::ForceDebugOn() {
    logEveryLevelOnce = true;
}

bool Debug::ShowFastFailure(bool show) {
    return fastFailure.exchange(show);
}

bool Debug::IsFastFailureShown() {
    return fastFailure;
}

void Debug::DebugVar2(int code, std::u16string_view format, Kv::FormatArgs args) const {
    if (WouldLog(code)) Log(code, nullptr, format, args);
}

void Debug::DebugSet(const char* sourceFile, int line) const {
    const std::lock_guard lock(logMutex);
    Extras& extras = GetExtras();
    extras.errorFile = S2WS(sourceFile ? sourceFile : "");
    extras.errorLine = line;
}

bool Debug::WouldLog(int code) const {
    if (!logFile) return false;
    return _logEveryLevel || ((code <= 0 || code < _logLevel) && logSwitch && _debugFlag);
}

bool Debug::NewObjectMightLog(int code) {
    return code <= 0 || logEveryLevelOnce;
}

void Debug::Log(int code, const Kv::LocatedCode* where, std::u16string_view format, Kv::FormatArgs args) const {
    const WriteLock lock;
    LogFile* const file = logFile;
    if (!file) return;

    // Borrowed, so that a DebugFinal which logs does not overwrite the text it was given.
    std::u16string text = std::move(Texts().messageBuffer);
    text.clear();
    AppendMessage(text, code, where, format, args);

    const std::u16string line = GetFullName() + u": " + text;
    if (code < 0) {
        fastFailure = false;
        file->ErrLine(code, line);
    } else {
        file->OutLine(line);
    }
    // Logging is const for its callers; what a game does in its hook is its own affair.
    const_cast<Debug*>(this)->DebugFinal(text);
    Texts().messageBuffer = std::move(text);
}

/// The text of a message, after the block of a pending error. Under the lock.
void Debug::AppendMessage(std::u16string& text, int code, const Kv::LocatedCode* where, std::u16string_view format,
                          Kv::FormatArgs args) const {
    const bool isError = code < 0;
    if (isError && where) DebugSet(where->file, where->line);
    if (isError && _extras && _extras->errorLine != 0) {
        Kv::AppendFormat(text, u"\n\n----> Code: %d   File: %s   Line: %d\n\n***Error***      ",
                         Pack(code, _extras->errorFile, std::exchange(_extras->errorLine, 0)));
    }
    Kv::AppendFormat(text, format, args);
    text.resize(std::min(text.size(), kMaxMessageLength));
}

/// Whether a message that is dropped now would be written once the log opens: the log cannot open before the vendor
/// is known.
bool Debug::MightLogLater() const {
    return !logFile && !File::IsVendorSet() && (_logEveryLevel || (logSwitch && _debugFlag));
}

void Debug::Keep(const Kv::LocatedCode& code, std::u16string_view format, Kv::FormatArgs args) const {
    const WriteLock lock;
    if (keptLines.size() >= kMaxKeptLines) return;

    std::u16string text;
    AppendMessage(text, code.code, &code, format, args);
    keptLines.push_back({code.code, GetFullName() + u": " + text});
}

/// The objects that kept them may be gone, so their hooks are not called.
void Debug::WriteKeptLines() {
    const WriteLock lock;
    LogFile* const file = logFile;
    if (!file) return;

    for (const auto& [code, line] : std::exchange(keptLines, {})) {
        if (code < 0) {
            file->ErrLine(code, line);
        } else {
            file->OutLine(line);
        }
    }
}

void Debug::LogNow(std::u16string_view format, Kv::FormatArgs args) const {
    if (!logFile || !logSwitch || !_debugFlag) return;

    std::u16string line = GetFullName() + u": ";
    Kv::AppendFormat(line, format, args);
    DebugRaw(line);
}

void Debug::DebugOut(std::u16string_view text) const {
    LogNow(u"%s", Pack(text));
}

void Debug::DebugOut(std::u16string_view text, int number) const {
    LogNow(u"%s %d", Pack(text, number));
}

void Debug::DebugOut(std::u16string_view first, std::u16string_view second) const {
    LogNow(u"%s %s", Pack(first, second));
}

void Debug::DebugRect(int code, std::u16string_view label, const Kv::Rectangle& rect) const {
    DebugTrace(code, u"%s - %d, %d, %d, %d", label, rect.x, rect.y, rect.w, rect.h);
}

void Debug::DebugCatch(std::u16string_view text) {
    Debug().DebugVar2(kCatchCode, u"%s", text);
}

void Debug::DebugRaw(std::u16string_view text) {
    const WriteLock lock;
    if (LogFile* file = logFile) file->OutLine(std::u16string(text));
}

void Debug::AllowDebugDotText(bool allow) {
    _AllowDebugDotText = allow;
}

void Debug::ExtendDebugFileName(bool extend) {
    _extendDebugFileName = extend;
}

void Debug::DebugInit() {
    DebugRaw(std::u16string(kBannerWidth, u'-'));
    DebugRaw(GetCopyright());
    DebugRaw(Kv::Format(u"Korvane version: %s", GetLibraryVersion()));
    DebugRaw(Kv::Format(u"%s Version: %s (%s)", GetProductName(), GetProductVersion(), GetProductDistributor()));
    DebugRaw(std::u16string(kBannerWidth - 1, u'-'));
}

void Debug::DebugFlush() {
    const WriteLock lock;
    if (LogFile* file = logFile) file->Flush();
}

void Debug::CloseDebugFile() {
    const WriteLock lock;
    // The reporter would open a new log, over the one that was closed.
    if (!logFile) return;

    const int lastIndex = indexCounter - 1;
    const Debug reporter;
    int leftCount = 0;
    for (int index = kFirstReportedIndex; index <= lastIndex; ++index) {
        const Debug* object = registry[index];
        if (!object || object == &reporter) continue;

        const std::u16string& name = object->_debugName;
        reporter.DebugVar2(0, u"Object Not Cleaned UP: %d-%s", index, name.empty() ? u"noname" : name);
        ++leftCount;
    }
    if (leftCount > 0) {
        reporter.DebugVar2(0, u"You Left %d objects not cleaned up - out of %d objects used", leftCount, lastIndex);
    } else {
        reporter.DebugVar2(0, u"Total objects used - %d", lastIndex);
    }
    delete logFile.exchange(nullptr);
}

void Debug::SetProductName(const std::u16string& name) {
    SetLocked(Texts().productName, name);
}

void Debug::SetProductNameShort(const std::u16string& name) {
    SetLocked(Texts().productNameShort, name);
}

void Debug::SetProductVersion(const std::u16string& version) {
    SetLocked(Texts().productVersion, version);
}

void Debug::SetProductDistributor(const std::u16string& distributor) {
    SetLocked(Texts().distributor, distributor);
}

std::u16string Debug::GetProductName() {
    return GetLocked(Texts().productName);
}

std::u16string Debug::GetProductNameShort() {
    return GetLocked(Texts().productNameShort);
}

std::u16string Debug::GetProductVersion() {
    return GetLocked(Texts().productVersion);
}

std::u16string Debug::GetProductDistributor() {
    return GetLocked(Texts().distributor);
}

std::u16string Debug::GetLibraryVersion() {
    return u"1.7.5.0";
}

const char16_t* Debug::C2W(const char* text) const {
    return text ? (GetExtras().wideText = S2WS(text)).c_str() : nullptr;
}

const char* Debug::W2C(const char16_t* text) const {
    return text ? (GetExtras().narrowText = WS2S(text)).c_str() : nullptr;
}

std::u16string Debug::S2WS(std::string_view text) {
    std::u16string wide(text.size(), 0);
    std::ranges::transform(text, wide.begin(), [](char byte) { return static_cast<signed char>(byte); });
    return wide;
}

std::string Debug::WS2S(std::u16string_view text) {
    return Kv::ToLatin1(text);
}

bool Debug::FileExists(const std::u16string& path) {
    return File::Exists(path);
}

void Debug::WriteSemaphoreFile(const std::u16string& file) {
    OutputFile semaphore(file);
    if (semaphore.OpenW()) semaphore.WriteLine("1");
}
