#include "cast/CastMemberImage.h"
#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"

namespace {

using Text = std::u16string;

constexpr int kNotSet = CastMemberImage::kNotSet;

// For each type of value: how it is looked up, and its trace line, which a value that means "not set" goes without.

/// Writes one trace line of a value that was read.
struct Tracer {
    template <typename... Values>
    void Log(std::u16string_view format, const Values&... values) const {
        member.DebugTrace(0, format, name, number, section, key, values...);
    }

    const Debug& member;
    const Text& name;
    int number;
    const Text& section;
    const Text& key;
};

Text LookUp(const ConfigFile& config, const Text& section, const Text& key, const Text& fallback) {
    return config.Value(section, key, fallback).Text();
}
void Trace(const Tracer& tracer, const Text& value) {
    if (value.size() < 2) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%s", value);
}

int LookUp(const ConfigFile& config, const Text& section, const Text& key, int fallback) {
    return config.Value(section, key, static_cast<double>(fallback)).ToInt();
}
void Trace(const Tracer& tracer, int value) {
    if (value == kNotSet) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d", value);
}

double LookUp(const ConfigFile& config, const Text& section, const Text& key, double fallback) {
    return config.Value(section, key, fallback).ToDouble();
}
void Trace(const Tracer& tracer, double value) {
    if (value == kNotSet) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%f", value);
}

KvPoint LookUp(const ConfigFile& config, const Text& section, const Text& key, const KvPoint& fallback) {
    return config.ValueAsPoint(section, key, fallback);
}
void Trace(const Tracer& tracer, const KvPoint& value) {
    if (value == KvPoint(kNotSet, kNotSet)) return;
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d, %d", value.x, value.y);
}

Color LookUp(const ConfigFile& config, const Text& section, const Text& key, const Color& fallback) {
    return config.ValueAsColor(section, key, fallback);
}
void Trace(const Tracer& tracer, const Color& value) {
    tracer.Log(u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%d, %d, %d", int{value.r},
               int{value.g}, int{value.b});
}

}  // namespace

const Text& CastMemberImage::SourceOf(const Text& section, const Text& fallbackSection, const Text& key) const {
    return _animConfig->ValueExists(section, key) ? section : fallbackSection;
}

Kv::Origin CastMemberImage::OriginOf(const Text& section, const Text& fallbackSection, const Text& key) const {
    if (!_animConfig) return {};

    const Text& source = SourceOf(section, fallbackSection, key);
    return source.empty() ? Kv::Origin{} : _animConfig->Where(source, key);
}

template <typename Value>
Value CastMemberImage::Read(const Text& section, const Text& fallbackSection, const Text& key, const Value& fallback) {
    const ConfigFile* config = _animConfig;
    if (!config) return fallback;

    const Text& source = SourceOf(section, fallbackSection, key);
    if (source.empty()) return fallback;

    Value value = LookUp(*config, source, key, fallback);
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
