#include "foundation/ConfigFile.h"

#include <algorithm>

#include "foundation/ConfigEntries.h"
#include "foundation/ConfigStorage.h"
#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/Format.h"

void ConfigFile::WriteInMemory(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
    _entries->Set(section, key, value);
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
    WriteInMemory(section, key, value);
    _changed = true;
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, int value) {
    Write(section, key, Kv::IntToText(value));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, double value) {
    Write(section, key, Kv::DoubleToFixedText(value));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const KvPoint& value) {
    Write(section, key, Kv::Format(u"%d,%d", value.x, value.y));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const Dimension& value) {
    Write(section, key, KvPoint(value.w, value.h));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const Color& value) {
    Write(section, key, Kv::Format(u"%d,%d,%d", value.r, value.g, value.b));
}

void ConfigFile::DeleteKey(const std::u16string& section, const std::u16string& key) {
    _entries->Erase(section, key);
    _changed = true;
}

void ConfigFile::DeleteSection(const std::u16string& section) {
    if (_entries->IsEmpty()) return;

    for (const auto& entry : _entries->InSection(section)) _entries->Erase(entry.section, entry.key);
    _changed = true;
}

void ConfigFile::AllowFlushes(bool allow) {
    _flushesAllowed = allow;
}

void ConfigFile::Flush() {
    if (!_changed || !_flushesAllowed) return;

    const std::u16string target = IsEnciphered() ? Kv::TwinName(_fileName) : _fileName;
    const std::u16string path = File::GetAppDataFolder() + target;
    // Such a file holds what was saved, which these entries lack: in its place, or in front of it, they would lose it.
    const std::u16string& unread = Kv::IsUnreadable(path) ? target : _unreadCopy;
    if (!unread.empty()) {
        DebugVar2(0, u"FLUSH FAILED! %s cannot be read", unread);
        return;
    }
    const auto previous = _disableCfgBackupGeneration ? std::nullopt : Kv::ReadWholeFile(path);
    if (!Kv::StoreLines(target, ComposeLines(), _encoding)) return;
    _changed = false;

    // Last, so that a failed flush costs neither the file nor its backup.
    if (previous) Kv::ReplaceFile(Kv::BackupName(path), *previous);
}

std::vector<std::u16string> ConfigFile::ComposeLines() const {
    std::vector<std::u16string> lines;
    const auto add = [&](std::u16string line, bool afterEmptyLine) {
        if (IsEnciphered()) {
            if (afterEmptyLine) lines.emplace_back();
            lines.push_back(EncryptLine(line, static_cast<int>(lines.size())));
        } else {
            std::ranges::replace(line, u'\n', u' ');
            lines.push_back(afterEmptyLine ? u'\n' + line : line);
        }
    };

    std::u16string_view currentSection;
    // A section is written again after the entries of one whose name is its own, "/" and more. Each run of lines
    // reads back into the same section.
    for (const auto& [section, key, value] : _entries->StartingWith(u"")) {
        if (section != currentSection) add(Kv::Format(u"[%s]", section), true);
        currentSection = section;
        add(Kv::Format(u"%s=%s", key, value), false);
    }
    return lines;
}
