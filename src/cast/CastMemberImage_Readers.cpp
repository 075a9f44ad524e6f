/*
 * Reads typed settings from the sections of the member's config and checks those sections for keys
 * that nothing has read. The typed readers all end in one template, which picks the section that
 * holds the key, looks the value up with the overload for its type and traces it if the animation
 * asks for that. With the debug flag set, a check is opened before a section is read and closed
 * afterwards, when the keys still unread are reported. Open checks wait in a list that the
 * opening, closing and cutting-short methods share.
 */
#include <algorithm>
#include <utility>

#include "cast/CastMemberImage.h"
#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "foundation/Section.h"

namespace {

using Text = std::u16string;

constexpr int kNotSet = CastMemberImage::kNotSet;

// For each type of value: how it is looked up, and its trace line, which a value that means "not set" goes without.

/// Writes one trace line of a value that was read.
struct Tracer {
    template <typename... Values>
    void Log(std::u16string_view format, const Values&... values) const {
        // These four fields go ahead of the value, so a format has to begin with name, number,
        // section and key in this order.
        member.DebugTrace(0, format, name, number, section, key, values...);
    }

    const Debug& member;
    const Text& name;
    int number;
    const Text& section;
    const Text& key;
};

Text LookUp(const Kv::Section& section, const Text& key, const Text& fallback) {
    return section.Text(key, fallback);
}
void Trace(const Tracer& tracer, const Text& value) {
    // Text of fewer than two characters gets no line: "7" is read but not traced.
    if (value.size() < 2) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%s", value);
}

int LookUp(const Kv::Section& section, const Text& key, int fallback) {
    return section.Int(key, fallback);
}
void Trace(const Tracer& tracer, int value) {
    if (value == kNotSet) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d", value);
}

double LookUp(const Kv::Section& section, const Text& key, double fallback) {
    return section.Real(key, fallback);
}
void Trace(const Tracer& tracer, double value) {
    if (value == kNotSet) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%f", value);
}

KvPoint LookUp(const Kv::Section& section, const Text& key, const KvPoint& fallback) {
    return section.Point(key, fallback);
}
void Trace(const Tracer& tracer, const KvPoint& value) {
    // Both coordinates have to be unset for the line to be skipped; a point with one of them set
    // is traced.
    if (value == KvPoint(kNotSet, kNotSet)) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d, %d", value.x, value.y);
}

Color LookUp(const Kv::Section& section, const Text& key, const Color& fallback) {
    return section.Rgb(key, fallback);
}
void Trace(const Tracer& tracer, const Color& value) {
    // No colour counts as "not set" here, so a fallback colour is traced like one from the config.
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d, %d, %d", int{value.r},
               int{value.g}, int{value.b});
}

/// Whether `name` is `prefix` followed by a number as "%d" writes it, above 0 when `positive`.
bool IsNumbered(std::u16string_view name, std::u16string_view prefix, bool positive) {
    if (!name.starts_with(prefix)) return false;
    const std::u16string_view number = name.substr(prefix.size());
    // Writing the number back rejects other spellings: "Init07" parses to 7, which is written "7"
    // and differs from "07". A bare prefix fails too, because a written number has at least one
    // digit.
    const int n = Kv::ParseInt(number);
    return (!positive || n > 0) && Kv::IntToText(n) == number;
}

/// The sections that the language reads: "Init", "Init<n>" for n above 0, and "State<n>" for every n, those that are
/// left to the game included.
bool IsSectionOfTheLanguage(std::u16string_view name) {
    return name == u"Init" || IsNumbered(name, u"Init", true) || IsNumbered(name, u"State", false);
}

}  // namespace

// Returns a reference to one of its arguments, so the result must not outlive them. The config is
// dereferenced without a test, which `OriginOf` and `Read` make beforehand. An empty result means
// that `section` lacks the key and no fallback section was named.
const Text& CastMemberImage::SourceOf(const Text& section, const Text& fallbackSection, const Text& key) const {
    return Kv::Section(*_animConfig, section).Holds(key) ? section : fallbackSection;
}

Kv::Origin CastMemberImage::OriginOf(const Text& section, const Text& fallbackSection, const Text& key) const {
    if (!_animConfig) return {};

    const Text& source = SourceOf(section, fallbackSection, key);
    // The section is chosen just as in `Read`, so the origin belongs to the value that `Read`
    // gives for the same arguments.
    return source.empty() ? Kv::Origin{} : Kv::Section(*_animConfig, source).OriginOf(key);
}

// `Value` selects the overloads of `LookUp` and `Trace` above, so a further type of value needs
// one of each.
template <typename Value>
Value CastMemberImage::Read(const Text& section, const Text& fallbackSection, const Text& key, const Value& fallback) {
    ConfigFile* config = _animConfig;
    if (!config) return fallback;

    const Text& source = SourceOf(section, fallbackSection, key);
    // Readers without a fallback section pass an empty one and end here when the key is missing:
    // the fallback is returned and nothing is traced.
    if (source.empty()) return fallback;

    Value value = LookUp(Kv::Section(*config, source), key, fallback);
    // The trace names the section that was looked up, which may be the fallback section and not
    // the one asked for.
    if (_animation.trace) Trace({*this, _animation.name, GetNumber(), source, key}, value);
    return value;
}

Text CastMemberImage::ReadString(const Text& section, const Text& key, const Text& fallback) {
    return ReadString(section, Text(), key, fallback);
}

Text CastMemberImage::ReadString(const Text& section, const Text& fallbackSection, const Text& key,
                                 const Text& fallback) {
    return Read(section, fallbackSection, key, fallback);
}

int CastMemberImage::ReadInt(const Text& section, const Text& key, int fallback) {
    return ReadInt(section, Text(), key, fallback);
}

int CastMemberImage::ReadInt(const Text& section, const Text& fallbackSection, const Text& key, int fallback) {
    return Read(section, fallbackSection, key, fallback);
}

double CastMemberImage::ReadDouble(const Text& section, const Text& key, double fallback) {
    return ReadDouble(section, Text(), key, fallback);
}

double CastMemberImage::ReadDouble(const Text& section, const Text& fallbackSection, const Text& key, double fallback) {
    return Read(section, fallbackSection, key, fallback);
}

KvPoint CastMemberImage::ReadPoint(const Text& section, const Text& key, const KvPoint& fallback) {
    return ReadPoint(section, Text(), key, fallback);
}

KvPoint CastMemberImage::ReadPoint(const Text& section, const Text& fallbackSection, const Text& key,
                                   const KvPoint& fallback) {
    return Read(section, fallbackSection, key, fallback);
}

Color CastMemberImage::ReadColor(const Text& section, const Text& key, const Color& fallback) {
    return ReadColor(section, Text(), key, fallback);
}

Color CastMemberImage::ReadColor(const Text& section, const Text& fallbackSection, const Text& key,
                                 const Color& fallback) {
    return Read(section, fallbackSection, key, fallback);
}

// True the first time a section is read while debugging, and false for repeats, so a state that
// loops is not checked again on each pass.
bool CastMemberImage::FirstReadingOf(const Text& section) {
    if (!GetDebugVarFlag() || !_animConfig) return false;
    // The member's first reading of the config: its section names are all known by now, and no state has to run first.
    if (_checkedSections.empty()) Kv::ReportUnknownSections(*this, *_animConfig, IsSectionOfTheLanguage);
    // The insertion has to follow the test for an empty set above, which is what limits the report
    // on section names to the first reading.
    return _checkedSections.insert(section).second;
}

// A true result obliges the caller to call `EndChecking` with the same name once the section has
// been read.
bool CastMemberImage::BeginChecking(const Text& section, KnownKey known) {
    if (!FirstReadingOf(section)) return false;
    _sectionsBeingChecked.emplace_back(section, known);
    return true;
}

void CastMemberImage::EndChecking(const Text& section) {
    // Its own entry, unless a change of config has checked it already.
    const auto entry = std::ranges::find(_sectionsBeingChecked, section, [](const auto& being) { return being.first; });
    if (entry == _sectionsBeingChecked.end()) return;
    // Copied before the erasure, which invalidates `entry`.
    const KnownKey known = entry->second;
    _sectionsBeingChecked.erase(entry);
    ReportUnreadKeys(section, known);
}

void CastMemberImage::SectionsCutShort() {
    // The list is emptied before the first report, so an `EndChecking` that comes later finds no
    // entry and does not report the section twice. The reports use the config that is set at the
    // time of this call.
    for (const auto& [section, known] : std::exchange(_sectionsBeingChecked, {})) ReportUnreadKeys(section, known);
}

void CastMemberImage::ReportUnreadKeys(const Text& name, KnownKey known) const {
    if (!_animConfig) return;

    const Kv::Section section(*_animConfig, name);
    // A key named like one of the file's defines assigns it.
    const std::vector<Text> defines = _animConfig->GetKeysInSection(u"Defines");
    for (const Text& key : section.UnreadKeys()) {
        // With "Speed" among the defines, a "Speed" key in a state is an assignment and not a
        // misspelt keyword, so it is marked as known before the report.
        if (std::ranges::find(defines, key) != defines.end()) section.Knows(key);
    }
    Kv::ReportUnreadKeys(*this, section, known);
}
