#include "foundation/Misses.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "foundation/FileIo.h"
#include "foundation/Utf.h"
#include "foundation/WaitingLines.h"
#include "platform/Environment.h"

namespace Kv {
namespace {

/// Texts of which each is new once in a run. Never destroyed, so that objects destroyed at the end of the program may
/// still report.
class Seen {
public:
    /// Whether `text` is new; it is not, from then on.
    bool Add(const std::u16string& text) {
        const std::lock_guard lock(_mutex);
        return _texts.insert(text).second;
    }

private:
    std::mutex _mutex;
    std::set<std::u16string> _texts;
};

bool FirstTime(const std::u16string& line) {
    static Seen& lines = *new Seen;
    return lines.Add(line);
}

/// Whether no line has named `name` as unknown yet, with or without an origin; from then on one has.
bool FirstNamed(std::u16string_view kind, std::u16string_view name) {
    static Seen& names = *new Seen;
    // A kind holds no zero, so no other kind and name give the same text.
    return names.Add(std::u16string(kind) + u'\0' + std::u16string(name));
}

std::u16string UnknownLine(std::u16string_view kind, std::u16string_view name, const Origin& origin) {
    std::u16string line = u"Unknown " + std::u16string(kind) + u" \"" + std::u16string(name) + u"\"";
    if (const std::u16string where = Describe(origin); !where.empty()) line += u" in " + where;
    return line;
}

/// Logs `line` once in a run, as `ReportMistake` does.
void ReportFoundInLookup(const Debug& by, const std::u16string& line) {
    if (FirstTime(line)) ReportMistake(by, line);
}

/// "key "name" is missing in cfg/fonts.cfg, section [font]".
std::u16string MissingKey(const Origin& origin) {
    return u"key \"" + origin.key + u"\" is missing in " + Describe({origin.file, origin.section, u""});
}

/// Of a `missing` origin: "no file named (key "name" is missing in cfg/fonts.cfg, section [font])".
std::u16string NothingNamed(std::u16string_view what, const Origin& missing) {
    return u"no " + std::u16string(what) + u" named (" + MissingKey(missing) + u")";
}

/// What is judged of each configuration when it is destroyed: whether its sections are, and which sections' unread keys
/// are. Never destroyed, as above.
class ChecksWhenGone {
public:
    struct Checks {
        bool sections = false;
        std::set<std::u16string> keysOf;
    };

    void AddSections(const ConfigFile& config) {
        const std::lock_guard lock(_mutex);
        _checks[&config].sections = true;
    }

    void AddKeys(const ConfigFile& config, const std::u16string& section) {
        const std::lock_guard lock(_mutex);
        _checks[&config].keysOf.insert(section);
    }

    Checks Take(const ConfigFile& config) {
        const std::lock_guard lock(_mutex);
        const auto found = _checks.find(&config);
        if (found == _checks.end()) return {};
        Checks checks = std::move(found->second);
        _checks.erase(found);
        return checks;
    }

    static ChecksWhenGone& Instance() {
        static ChecksWhenGone& instance = *new ChecksWhenGone;
        return instance;
    }

private:
    std::mutex _mutex;
    std::map<const ConfigFile*, Checks> _checks;
};

/// Sections that hold no settings of their own, whose names no reader needs to know: the defines, which the values of
/// any section take in, and the fallbacks that every lookup of the file may reach while a global config is loaded.
bool IsSharedSection(std::u16string_view name) {
    return name == u"Defines" || name == u"globals";
}

/// The sections of `config` that nothing has asked about and that may be named. Keys before the first header are in
/// the section without a name, which no game maker wrote as one.
std::vector<Origin> UnaskedSections(const ConfigFile& config) {
    std::vector<Origin> sections = Section::Unasked(config);
    std::erase_if(sections,
                  [](const Origin& where) { return where.section.empty() || IsSharedSection(where.section); });
    return sections;
}

/// "[State1] in cfg/fish.cfg".
std::u16string DescribeSection(const Origin& where) {
    return u"[" + where.section + u"] in " + where.file;
}

}  // namespace

std::u16string Describe(const Origin& origin) {
    std::u16string text = origin.file;
    const auto add = [&text](std::u16string_view part) {
        if (!text.empty()) text += u", ";
        text += part;
    };
    if (!origin.section.empty()) add(u"section [" + origin.section + u"]");
    if (!origin.key.empty()) add(u"key \"" + origin.key + u"\"");
    return text;
}

std::u16string FullPath(const std::u16string& tried) {
    std::string native = NativePath(tried);
    if (!native.empty() && native.front() != '/') native = Platform::WorkingFolder() + "/" + native;
    return FromUtf8(native);
}

std::u16string MissedFile(const std::u16string& name, const std::u16string& tried, const Origin& origin) {
    // Whatever was tried, it was only the reader's stand-in for a name.
    if (origin.missing) return NothingNamed(u"file", origin);

    std::u16string text = name + u" (tried " + FullPath(tried);
    if (const std::u16string where = Describe(origin); !where.empty()) text += u"; named in " + where;
    return text + u")";
}

std::u16string GivenNothing(std::u16string_view given, std::u16string_view what, const Origin& origin) {
    if (origin.missing) return NothingNamed(what, origin);
    const std::u16string where = Describe(origin);
    return where.empty() ? std::u16string(given) : std::u16string(given) + u" by " + where;
}

std::u16string FailedFile(const std::u16string& name, const Attempt& tried, const Origin& origin) {
    std::u16string text = MissedFile(name, tried.path, origin);
    // Looked at again, rather than taken from the loader, so that every loader tells the two cases apart alike.
    if (tried.as.empty()) return text;
    const Platform::Stream file = OpenFile(tried.path, Platform::Access::Read);
    if (!file) return text;

    text.append(u": the file is there, but could not be read as ").append(tried.as);
    // Of nothing a decoder says little that is true, and the picture loader does not even ask it.
    const std::u16string reason = std::fgetc(file.get()) == EOF ? u"it is empty" : FromUtf8(tried.reason);
    if (!reason.empty()) text += u": " + reason;
    return text;
}

bool FirstTimeInRun(const std::u16string& text) {
    return FirstTime(text);
}

void ReportUnknown(const Debug& by, std::u16string_view kind, std::u16string_view name, const Origin& origin) {
    if (!by.GetDebugVarFlag()) return;

    FirstNamed(kind, name);
    const std::u16string line = UnknownLine(kind, name, origin);
    if (FirstTime(line)) by.DebugVar2(-1, u"%s", line);
}

void ReportUnknownName(bool useDebugVar, std::u16string_view kind, std::u16string_view name) {
    if (!useDebugVar || !FirstNamed(kind, name)) return;

    const std::u16string line = UnknownLine(kind, name, {});
    if (FirstTime(line)) Debug::DebugUnnamed(-1, u"%s", line);
}

void ReportMistake(const Debug& by, const std::u16string& line) {
    if (by.GetDebugVarFlag()) {
        by.DebugVar2(-1, u"%s", line);
    } else {
        LogWhenDebugVarIsOn(-1, line);
    }
}

void ReportBadValue(const Debug& by, std::u16string_view value, std::u16string_view expected, const Origin& origin) {
    std::u16string line = u"Bad value \"" + std::u16string(value) + u"\"";
    if (const std::u16string where = Describe(origin); !where.empty()) line += u" in " + where;
    line += u": expected " + std::u16string(expected);
    ReportFoundInLookup(by, line);
}

void ReportUnknownDefine(const Debug& by, std::u16string_view name, const Origin& origin) {
    constexpr std::u16string_view kKind = u"define";
    FirstNamed(kKind, name);
    ReportFoundInLookup(by, UnknownLine(kKind, name, origin));
}

void ReportUnreadKeys(const Debug& by, const Section& section, KnownKey known) {
    if (!by.GetDebugVarFlag()) return;

    for (const std::u16string& key : section.UnreadKeys()) {
        if (known && known(key)) continue;
        // The key is the file's own, so the file named is this one.
        ReportUnknown(by, u"key", key, {section.Config().Where(section.Name(), key).file, section.Name(), u""});
    }
}

void ReportUnknownSections(const Debug& by, const ConfigFile& config, KnownSection known) {
    if (!by.GetDebugVarFlag()) return;

    for (const Origin& where : UnaskedSections(config)) {
        if (known(where.section)) continue;
        const std::u16string line = u"Unknown section " + DescribeSection(where);
        if (FirstTime(line)) by.DebugVar2(-1, u"%s", line);
    }
}

void ReportUnreadKeysWhenGone(const Debug& by, const Section& section) {
    ReportUnreadKeysWhenGone(by.GetDebugVarFlag(), section);
}

void ReportUnreadKeysWhenGone(bool useDebugVar, const Section& section) {
    if (useDebugVar) ChecksWhenGone::Instance().AddKeys(section.Config(), section.Name());
}

void ReportUnreadSectionsWhenGone(const Debug& by, const ConfigFile& config) {
    ReportUnreadSectionsWhenGone(by.GetDebugVarFlag(), config);
}

void ReportUnreadSectionsWhenGone(bool useDebugVar, const ConfigFile& config) {
    if (useDebugVar) ChecksWhenGone::Instance().AddSections(config);
}

void ReportNeverRead(const ConfigFile& config) {
    const ChecksWhenGone::Checks checks = ChecksWhenGone::Instance().Take(config);
    std::vector<std::u16string> lines;
    if (checks.sections) {
        for (const Origin& where : UnaskedSections(config)) lines.push_back(u"Section " + DescribeSection(where));
    }
    for (const std::u16string& name : checks.keysOf) {
        // Nothing reads the section any more, so looking its keys up would change nothing.
        const Section section(const_cast<ConfigFile&>(config), name);
        for (const std::u16string& key : section.UnreadKeys()) {
            lines.push_back(u"Key \"" + key + u"\" in " + Describe({config.Where(name, key).file, name, u""}));
        }
    }

    // Made only when there is a line to write, for every configuration that dies comes here: an object takes the next
    // number of the registry, which the lines of later objects show, and the switch of `Debug::ForceDebugOn` that the
    // game meant for its own next object.
    std::optional<Debug> reporter;
    for (const std::u16string& line : lines) {
        if (!FirstTime(line + u" was never read")) continue;
        if (!reporter) reporter.emplace();
        reporter->DebugVar2(-1, u"%s was never read", line);
    }
}

}  // namespace Kv
