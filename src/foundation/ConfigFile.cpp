#include "foundation/ConfigFile.h"

#include <mutex>
#include <set>

#include "foundation/ConfigEntries.h"
#include "foundation/ConfigLine.h"
#include "foundation/ConfigStorage.h"
#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/InputFile.h"
#include "foundation/LineCipher.h"
#include "foundation/Loaders.h"
#include "foundation/Misses.h"
#include "foundation/StringUtils.h"

bool ConfigFile::_disableCfgBackupGeneration = true;
int ConfigFile::_cfgRestoreFromBackupIfSmallerThan = 8;
bool ConfigFile::_encryption = true;
bool ConfigFile::_fastFailure = false;
ConfigFile* ConfigFile::_globalCfg = nullptr;
ConfigFile* ConfigFile::_stringsCfg = nullptr;
ConfigFile* ConfigFile::_oldStringsCfg = nullptr;

namespace {

/// The twins that this run made from their plain files.
struct MadeTwins {
    std::mutex mutex;
    std::set<std::u16string> paths;
};

MadeTwins& Made() {
    static MadeTwins& made = *new MadeTwins;
    return made;
}

void NoteMadeTwin(const std::u16string& stored) {
    MadeTwins& made = Made();
    const std::lock_guard lock(made.mutex);
    made.paths.insert(stored);
}

bool IsMadeNow(const std::u16string& stored) {
    MadeTwins& made = Made();
    const std::lock_guard lock(made.mutex);
    return made.paths.contains(stored);
}

}  // namespace

ConfigFile::ConfigFile(const std::u16string& file, bool pause, bool plain, bool twinRequired, bool optional,
                       bool keepBareLines)
    : ConfigFile(file, nullptr, pause, plain, twinRequired, optional, keepBareLines) {}

ConfigFile::ConfigFile(const std::u16string& file, ConfigFile* parent, bool pause, bool plain, bool twinRequired,
                       bool optional, bool keepBareLines)
    : ConfigFile(file, Kv::Origin{}, parent, pause, plain, twinRequired, optional, keepBareLines) {}

ConfigFile::ConfigFile(const std::u16string& file, const Kv::Origin& namedAt, ConfigFile* parent, bool pause,
                       bool plain, bool twinRequired, bool optional, bool keepBareLines)
    : Debug(file),
      _fileName(file),
      _pause(pause),
      _entries(std::make_unique<Kv::ConfigEntries>()),
      _parent(parent == this ? nullptr : parent),
      _plain(plain) {
    if (!Construct(twinRequired, optional, keepBareLines, namedAt)) ++_errorCount;
}

namespace Kv {

template <>
class Loader<ConfigFile> {
public:
    /// With the public constructor's defaults.
    static std::unique_ptr<ConfigFile> Load(const Named& file) {
        return std::unique_ptr<ConfigFile>(
            new ConfigFile(file.text, file.origin, nullptr, false, false, false, false, false));
    }
};

std::unique_ptr<ConfigFile> LoadConfig(const Named& file) {
    return Loader<ConfigFile>::Load(file);
}

}  // namespace Kv

ConfigFile::~ConfigFile() {
    ExpireWeakReferences();
    _sounds.reset();
    Kv::ReportNeverRead(*this);
    Flush();
}

bool ConfigFile::HasContent() const {
    return !_entries->IsEmpty();
}

bool ConfigFile::Construct(bool twinRequired, bool optional, bool keepBareLines, const Kv::Origin& namedAt) {
    // A twin that cannot be written is no reason to go without a readable plain file.
    const bool fromTwin = IsEnciphered() && ProvideTwin(twinRequired);
    if (IsEnciphered() && twinRequired && !fromTwin) {
        const std::u16string tried = Kv::ShadowedPath(Kv::TwinName(_fileName));
        if (!optional) {
            DebugErrorKept(-1, u"FILE NOT FOUND!(required encrypt)! - %s", Kv::MissedFile(_fileName, tried, namedAt));
        }
        return false;
    }

    const std::u16string source = fromTwin ? Kv::TwinName(_fileName) : _fileName;
    if (fromTwin) DebugTrace(1, u"READING FROM ENCRYPTED FILE %s", source);
    if (!_disableCfgBackupGeneration && fromTwin == IsEnciphered()) RestoreIfDamaged(source);

    InputFile input(source);
    if (!input.Open()) {
        if (Kv::IsPresent(File::GetAppDataFolder() + source)) _unreadCopy = source;
        const std::u16string tried = Kv::ShadowedPath(source);
        if (!optional) DebugErrorKept(-1, u"FILE NOT FOUND! - %s", Kv::MissedFile(_fileName, tried, namedAt));
        return false;
    }
    _encoding = input.GetEncoding();
    if (fromTwin) ReportTwinInPlaceOfPlainFile(source);
    if (input.GetDataSize() == 0) ReportEmpty(source, namedAt);

    std::u16string section;
    std::u16string line;
    for (int number = 0; input.ReadLine(line); ++number) {
        if (fromTwin) line = Kv::DecipherLine(line, number);
        ParseLine(line, number, section, keepBareLines);
    }
    ConfigFile::HandleSounds(_pause);
    return true;
}

/// Also for a file that may be left out: one that is there was written to say something, and every key of an empty
/// one takes its default, which looks like a fault of whatever reads it.
void ConfigFile::ReportEmpty(const std::u16string& source, const Kv::Origin& namedAt) const {
    // A twin made just now is empty because the plain file is, which is the one to name.
    const bool madeNow = source != _fileName && IsMadeNow(File::GetAppDataFolder() + source);
    const std::u16string tried = Kv::ShadowedPath(madeNow ? _fileName : source);
    // Named once, where it was first named, however many configurations name it.
    if (!Kv::FirstTimeInRun(u"File is empty: " + tried)) return;
    DebugErrorKept(-1, u"File is empty: %s", Kv::MissedFile(_fileName, tried, namedAt));
}

/// A twin made in the data folder from the plain file stands for it in later runs, whatever edits it has had.
void ConfigFile::ReportTwinInPlaceOfPlainFile(const std::u16string& twin) const {
    const std::u16string stored = File::GetAppDataFolder() + twin;
    if (Kv::IsPresent(stored) && !Kv::IsPresent(twin) && Kv::IsPresent(_fileName) && !IsMadeNow(stored)) {
        Kv::ReportCopyInPlaceOf(stored, _fileName);
    }
}

/// True when there is a twin to read, or a backup to restore it from.
bool ConfigFile::ProvideTwin(bool twinRequired) {
    const std::u16string twin = Kv::TwinName(_fileName);
    const std::u16string folder = File::GetAppDataFolder();
    const std::u16string stored = folder + twin;
    // A stored twin that cannot be read just now holds what was saved: reading it fails, and it is not made anew.
    if ((!folder.empty() && Kv::IsPresent(stored)) || File::Exists(twin)) return true;
    if (!_disableCfgBackupGeneration && File::Exists(Kv::BackupName(stored))) return true;
    // Without a data folder it was installed or made from the plain file, which is read in its place.
    if (twinRequired || Kv::IsPresent(stored)) return false;

    DebugTrace(1, u"ENCRYPTED FILE NOT FOUND! ENCRYPTING...%s", twin);
    if (!Encrypt(_fileName, twin)) return false;
    NoteMadeTwin(stored);
    return true;
}

/// Only the data folder's copy is ever rewritten, so only that one can be damaged or have a backup.
void ConfigFile::RestoreIfDamaged(const std::u16string& source) const {
    const std::u16string stored = File::GetAppDataFolder() + source;
    const std::optional<std::string> backup = Kv::ReadWholeFile(Kv::BackupName(stored));
    if (File::Exists(stored)) {
        const int size = File::FileSize(stored);
        if (size >= _cfgRestoreFromBackupIfSmallerThan) return;
        DebugVar2(0, u"EMPTY, TRUNCATED OR CORRUPT FILE? %s size %d", source, size);
    } else if (backup || !File::Exists(source)) {
        DebugVar2(0, u"MISSING FILE %s", source);
    }
    if (!backup) return;

    DebugVar2(0, u"BACKUP FOUND %s RESTORING %s", Kv::BackupName(source), source);
    if (!Kv::ReplaceFile(stored, *backup)) DebugVar2(0, u"RESTORE FAILED!");
}

void ConfigFile::ParseLine(std::u16string_view text, int number, std::u16string& section, bool keepBareLines) {
    const Kv::ConfigLine line = Kv::ParseConfigLine(text);
    switch (line.kind) {
        case Kv::ConfigLine::Kind::Nothing: return;
        case Kv::ConfigLine::Kind::Header: section = line.name; return;
        case Kv::ConfigLine::Kind::Entry: {
            std::u16string_view key = line.name;
            std::u16string value(line.value);
            if (_globalCfg) key = key.substr(0, key.find_last_not_of(u' ') + 1);
            if (_stringsCfg) value = StringUtils::Trim(value);
            _entries->Set(section, key, value, /*read=*/false);
            return;
        }
        case Kv::ConfigLine::Kind::Bare:
            if (keepBareLines) {
                _entries->Set(section, line.name, line.name, /*read=*/false);
            } else {
                _hadBadLine = true;
                ReportBadLine(line.name, number);
            }
            return;
    }
}

/// A file read before "usedebugvar" was known, as game.cfg is, names its bad lines once it is known.
void ConfigFile::ReportBadLine(std::u16string_view line, int number) const {
    Kv::ReportMistake(*this, Kv::Format(u"Bad line: %s in %s, line %d", line, _fileName, number + 1));
}

void ConfigFile::TurnEncryption(bool on) {
    _encryption = on;
}

bool ConfigFile::Encrypt(const std::u16string& plainFile, const std::u16string& cipherFile) {
    InputFile input(plainFile);
    if (!input.Open()) return false;

    std::vector<std::u16string> lines;
    for (std::u16string line; input.ReadLine(line);) lines.push_back(EncryptLine(line, static_cast<int>(lines.size())));
    return Kv::StoreLines(cipherFile, lines, input.GetEncoding());
}

std::u16string ConfigFile::EncryptLine(const std::u16string& line, int lineNumber) {
    return Kv::EncipherLine(line, lineNumber);
}

void ConfigFile::LoadGlobals() {
    DeleteGlobalConfigs();

    _globalCfg = GetGlobalConfig(u"cfg/globals.cfg");
    if (_globalCfg) {
        _fastFailure = true;
        _globalCfg->_reportsMissingValues = true;
        ShowFastFailure(true);
    }
    _stringsCfg = GetGlobalConfig(u"cfg/strings.cfg");
    if (!_stringsCfg) _oldStringsCfg = GetGlobalConfig(u"cfg/oldstrings.cfg");
}

void ConfigFile::DeleteGlobalConfigs() {
    for (ConfigFile** config : {&_oldStringsCfg, &_stringsCfg, &_globalCfg}) delete std::exchange(*config, nullptr);
}

ConfigFile* ConfigFile::GetGlobalConfig(const std::u16string& file) {
    const bool exists = (_encryption && File::Exists(Kv::TwinName(file))) || File::Exists(file);
    return exists ? new ConfigFile(file) : nullptr;
}

std::u16string ConfigFile::GetString(const std::u16string& identifier) {
    const ConfigFile* strings = _stringsCfg ? _stringsCfg : _oldStringsCfg;
    return strings ? strings->Value(identifier, u"text", u"").Text() : u"";
}

void ConfigFile::SetFastFailure(bool on) {
    _fastFailure = on;
    ShowFastFailure(false);
}
