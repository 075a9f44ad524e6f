#include "foundation/Misses.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "foundation/FileIo.h"
#include "foundation/Utf.h"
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

/// "key "name" is missing in cfg/fonts.cfg, section [font]".
std::u16string MissingKey(const Origin& origin) {
    return u"key \"" + origin.key + u"\" is missing in " + Describe({origin.file, origin.section, u""});
}

/// The sections of each configuration whose unread keys are named when it is destroyed. Never destroyed, so that
/// objects destroyed at the end of the program may still report.
class SectionsToCheck {
public:
    void Add(const ConfigFile& config, const std::u16string& section) {
        const std::lock_guard lock(_mutex);
        _sections[&config].insert(section);
    }

    std::set<std::u16string> Take(const ConfigFile& config) {
        const std::lock_guard lock(_mutex);
        const auto found = _sections.find(&config);
        if (found == _sections.end()) return {};
        std::set<std::u16string> sections = std::move(found->second);
        _sections.erase(found);
        return sections;
    }

    static SectionsToCheck& Instance() {
        static SectionsToCheck& instance = *new SectionsToCheck;
        return instance;
    }

private:
    std::mutex _mutex;
    std::map<const ConfigFile*, std::set<std::u16string>> _sections;
};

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
    if (origin.missing) return u"no file named (" + MissingKey(origin) + u")";

    std::u16string text = name + u" (tried " + FullPath(tried);
    if (const std::u16string where = Describe(origin); !where.empty()) text += u"; named in " + where;
    return text + u")";
}

std::u16string FailedFile(const std::u16string& name, const Attempt& tried, const Origin& origin) {
    std::u16string text = MissedFile(name, tried.path, origin);
    // Looked at again, rather than taken from the loader, so that every loader tells the two cases apart alike.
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

void ReportUnreadKeys(const Debug& by, const Section& section, KnownKey known) {
    if (!by.GetDebugVarFlag()) return;

    for (const std::u16string& key : section.UnreadKeys()) {
        if (known && known(key)) continue;
        // The key is the file's own, so the file named is this one.
        ReportUnknown(by, u"key", key, {section.Config().Where(section.Name(), key).file, section.Name(), u""});
    }
}

void ReportUnreadKeysWhenGone(const Debug& by, const Section& section) {
    ReportUnreadKeysWhenGone(by.GetDebugVarFlag(), section);
}

void ReportUnreadKeysWhenGone(bool useDebugVar, const Section& section) {
    if (useDebugVar) SectionsToCheck::Instance().Add(section.Config(), section.Name());
}

void ReportKeysNeverRead(const ConfigFile& config) {
    // Made only when there is a line to write, for every configuration that dies comes here: an object takes the next
    // number of the registry, which the lines of later objects show, and the switch of `Debug::ForceDebugOn` that the
    // game meant for its own next object.
    std::optional<Debug> reporter;
    for (const std::u16string& name : SectionsToCheck::Instance().Take(config)) {
        // Nothing reads the section any more, so looking its keys up would change nothing.
        const Section section(const_cast<ConfigFile&>(config), name);
        for (const std::u16string& key : section.UnreadKeys()) {
            const std::u16string line =
                u"Key \"" + key + u"\" in " + Describe({config.Where(name, key).file, name, u""}) + u" was never read";
            if (!FirstTimeInRun(line)) continue;
            if (!reporter) reporter.emplace();
            reporter->DebugVar2(-1, u"%s", line);
        }
    }
}

}  // namespace Kv
