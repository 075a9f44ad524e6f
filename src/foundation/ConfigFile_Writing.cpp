#include "foundation/ConfigFile.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "foundation/ConfigEntries.h"
#include "foundation/ConfigLine.h"
#include "foundation/ConfigStorage.h"
#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/Format.h"
#include "foundation/LineCipher.h"

namespace {

using Entry = Kv::ConfigEntries::Entry;
using Kind = Kv::ConfigLine::Kind;

/// How one flush stores its lines.
struct Storage {
    bool enciphered = false;
    Encoding encoding = Encoding::Unknown;
};

/// A header or an entry line of a flush.
struct Line {
    /// Its text, before enciphering.
    std::u16string plain;
    /// What it must say when it is read back. Its views are into the entries.
    Kv::ConfigLine meaning;
    /// Counted as reading counts them, for enciphering depends on it.
    int number = 0;
    /// Whether an empty line comes before it, as before a header.
    bool afterEmptyLine = false;
    /// The entries that it carries: a header's, or its own.
    size_t firstEntry = 0;
    size_t endEntry = 0;
    /// Its text as the file holds it; empty for a plain file, which holds `plain`.
    std::u16string enciphered;

    std::u16string_view Stored() const { return enciphered.empty() ? plain : enciphered; }
};

/// Whether the line, as the file stores it, reads back as saying what it must, by the reader's own rules.
bool ReadsBack(const Line& line, const Storage& storage) {
    if (!Kv::ReadsBackAsItself(line.Stored(), storage.encoding)) return false;
    if (!storage.enciphered) return Kv::ParseConfigLine(line.plain) == line.meaning;
    return Kv::ParseConfigLine(Kv::DecipherLine(line.enciphered, line.number)) == line.meaning;
}

Line MakeLine(std::u16string plain, const Kv::ConfigLine& meaning, int number, const Storage& storage) {
    Line line;
    line.plain = std::move(plain);
    line.meaning = meaning;
    line.number = number;
    if (storage.enciphered) line.enciphered = Kv::EncipherLine(line.plain, number);
    return line;
}

Line HeaderLine(std::u16string_view section, int number, const Storage& storage) {
    Line line = MakeLine(Kv::Format(u"[%s]", section), {Kind::Header, section, {}}, number, storage);
    line.afterEmptyLine = true;
    return line;
}

Line EntryLine(std::u16string_view key, std::u16string_view value, int number, const Storage& storage) {
    return MakeLine(Kv::Format(u"%s=%s", key, value), {Kind::Entry, key, value}, number, storage);
}

/// A section is written again after the entries of one whose name is its own, "/" and more. Each run of lines reads
/// back into the same section.
std::vector<Line> Compose(const std::vector<Entry>& entries, const Storage& storage) {
    std::vector<Line> lines;
    lines.reserve(2 * entries.size());
    int number = 0;
    std::optional<size_t> header;
    std::u16string_view currentSection;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.section != currentSection) {
            // An enciphered file counts the empty line before a header; a plain one writes it as the header's start.
            if (storage.enciphered) ++number;
            header = lines.size();
            lines.push_back(HeaderLine(entry.section, number++, storage));
            lines.back().firstEntry = i;
        }
        currentSection = entry.section;
        lines.push_back(EntryLine(entry.key, entry.value, number++, storage));
        lines.back().firstEntry = i;
        lines.back().endEntry = i + 1;
        if (header) lines[*header].endEntry = i + 1;
    }
    return lines;
}

/// The lines as the file holds them.
std::vector<std::u16string> StoredLines(const std::vector<Line>& lines, const Storage& storage) {
    std::vector<std::u16string> stored;
    stored.reserve(2 * lines.size());
    for (const Line& line : lines) {
        if (!line.afterEmptyLine) {
            stored.emplace_back(line.Stored());
        } else if (storage.enciphered) {
            stored.emplace_back();
            stored.push_back(line.enciphered);
        } else {
            stored.push_back(u'\n' + line.plain);
        }
    }
    return stored;
}

/// The unit of `text` that keeps it from fitting: `fits` holds for the text before it, and not with it. `fits` holds
/// for no text at all, and not for all of `text`.
char16_t Misfit(std::u16string_view text, const std::function<bool(std::u16string_view)>& fits) {
    size_t fitting = 0;
    size_t failing = text.size();
    while (failing - fitting > 1) {
        const size_t middle = fitting + (failing - fitting) / 2;
        (fits(text.substr(0, middle)) ? fitting : failing) = middle;
    }
    return failing > 0 ? text[failing - 1] : u'\0';
}

/// The unit that keeps the entry out of the file, where `line`, its header or its own line, does not read back.
char16_t MisfitOf(const Entry& entry, const Line& line, const Storage& storage) {
    if (line.meaning.kind == Kind::Header) {
        return Misfit(entry.section, [&](std::u16string_view section) {
            return ReadsBack(HeaderLine(section, line.number, storage), storage);
        });
    }
    if (!ReadsBack(EntryLine(entry.key, u"", line.number, storage), storage)) {
        return Misfit(entry.key, [&](std::u16string_view key) {
            return ReadsBack(EntryLine(key, u"", line.number, storage), storage);
        });
    }
    return Misfit(entry.value, [&](std::u16string_view value) {
        return ReadsBack(EntryLine(entry.key, value, line.number, storage), storage);
    });
}

/// A unit for the log: printable ASCII in quotes, anything else by its number.
std::u16string Describe(char16_t unit) {
    if (unit > u' ' && unit < 0x7F) return Kv::Format(u"\"%s\"", std::u16string(1, unit));
    return Kv::Format(u"U+%04X", static_cast<int>(unit));
}

/// A name for the log, on one line: its control characters by their numbers.
std::u16string Printable(std::u16string_view name) {
    std::u16string printable;
    for (const char16_t unit : name) {
        printable += unit < u' ' || unit == 0x7F ? u'<' + Describe(unit) + u'>' : std::u16string(1, unit);
    }
    return printable;
}

/// Text for the log that is made only when its line is written, so that a dropped line costs nothing.
template <typename Make>
class LogText {
public:
    explicit LogText(Make make) : _make(std::move(make)) {}

    operator std::u16string_view() const {
        if (!_text) _text = _make();
        return *_text;
    }

private:
    Make _make;
    mutable std::optional<std::u16string> _text;
};

}  // namespace

void ConfigFile::WriteInMemory(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
    // It stands in for what the file says, so it counts as read only when what it replaces had been.
    const std::optional<std::u16string_view> old = AskedValue(section, key);
    _entries->Set(section, key, value, old && Kv::ConfigEntries::IsRead(*old));
}

void ConfigFile::Write(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
    _entries->Set(section, key, value, /*read=*/true);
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
    if (!Kv::StoreLines(target, ComposeLines(target), _encoding)) {
        DebugVar2(0, u"FLUSH FAILED! %s cannot be written", target);
        return;
    }
    _changed = false;

    // Last, so that a failed flush costs neither the file nor its backup.
    if (previous) Kv::ReplaceFile(Kv::BackupName(path), *previous);
}

/// An entry whose line would not read back as itself is left out, and stays in memory. Leaving one out may let the
/// others be stored in another encoding, so they are checked again.
std::vector<std::u16string> ConfigFile::ComposeLines(const std::u16string& target) const {
    std::vector<Entry> entries = _entries->StartingWith(u"");
    Storage storage{.enciphered = IsEnciphered()};
    for (;;) {
        const std::vector<Line> lines = Compose(entries, storage);
        std::vector<std::u16string> stored = StoredLines(lines, storage);
        storage.encoding = Kv::StoredEncoding(stored, _encoding);

        // For each entry, the first of its lines that does not read back: its header's, or its own.
        std::vector<const Line*> failed(entries.size());
        for (const Line& line : lines) {
            if (ReadsBack(line, storage)) continue;
            for (size_t i = line.firstEntry; i < line.endEntry; ++i) failed[i] = failed[i] ? failed[i] : &line;
        }
        if (std::ranges::none_of(failed, [](const Line* line) { return line; })) return stored;

        std::vector<Entry> storable;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            if (!failed[i]) {
                storable.push_back(entry);
                continue;
            }
            DebugVar2(-1, u"FLUSH LEFT OUT! %s cannot store %s of section \"%s\", key \"%s\"", target,
                      LogText([&] { return Describe(MisfitOf(entry, *failed[i], storage)); }),
                      LogText([&] { return Printable(entry.section); }), LogText([&] { return Printable(entry.key); }));
        }
        entries = std::move(storable);
    }
}
