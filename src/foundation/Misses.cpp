#include "foundation/Misses.h"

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

/// Whether `line` is new in this run; it is not, from then on. Never destroyed, so that objects destroyed at the
/// end of the program may still report.
bool FirstTime(const std::u16string& line) {
    struct Reported {
        std::mutex mutex;
        std::set<std::u16string> lines;
    };
    static Reported& reported = *new Reported;
    const std::lock_guard lock(reported.mutex);
    return reported.lines.insert(line).second;
}

/// The sections of each configuration whose unread keys are named when it is destroyed. Never destroyed, as above.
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
    std::u16string text = name + u" (tried " + FullPath(tried);
    if (const std::u16string where = Describe(origin); !where.empty()) text += u"; named in " + where;
    return text + u")";
}

void ReportUnknown(const Debug& by, std::u16string_view kind, std::u16string_view name, const Origin& origin) {
    if (!by.GetDebugVarFlag()) return;

    std::u16string line = u"Unknown " + std::u16string(kind) + u" \"" + std::u16string(name) + u"\"";
    if (const std::u16string where = Describe(origin); !where.empty()) line += u" in " + where;
    if (FirstTime(line)) by.DebugVar2(-1, u"%s", line);
}

void ReportBadValue(const Debug& by, std::u16string_view value, std::u16string_view expected, const Origin& origin) {
    if (!by.GetDebugVarFlag()) return;

    std::u16string line = u"Bad value \"" + std::u16string(value) + u"\"";
    if (const std::u16string where = Describe(origin); !where.empty()) line += u" in " + where;
    line += u": expected " + std::u16string(expected);
    if (FirstTime(line)) by.DebugVar2(-1, u"%s", line);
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
            if (!FirstTime(line)) continue;
            if (!reporter) reporter.emplace();
            reporter->DebugVar2(-1, u"%s", line);
        }
    }
}

}  // namespace Kv
