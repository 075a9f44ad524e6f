#include "cast/CastMemberImage.h"
#include "foundation/ConfigFile.h"

namespace {

using Text = std::u16string;

constexpr int kNotSet = CastMemberImage::kNotSet;

// For each type of value: how it is looked up, and how a trace line shows it. What shows as nothing is not traced.

Text LookUp(const ConfigFile& config, const Text& section, const Text& key, const Text& fallback) {
    return config.Value(section, key, fallback).Text();
}
Text Shown(const Text& value) {
    return value.size() < 2 ? u"" : value;
}

int LookUp(const ConfigFile& config, const Text& section, const Text& key, int fallback) {
    return config.Value(section, key, static_cast<double>(fallback)).ToInt();
}
Text Shown(int value) {
    return value == kNotSet ? u"" : Kv::IntToText(value);
}

double LookUp(const ConfigFile& config, const Text& section, const Text& key, double fallback) {
    return config.Value(section, key, fallback).ToDouble();
}
Text Shown(double value) {
    return value == kNotSet ? u"" : Kv::DoubleToFixedText(value);
}

KvPoint LookUp(const ConfigFile& config, const Text& section, const Text& key, const KvPoint& fallback) {
    return config.ValueAsPoint(section, key, fallback);
}
Text Shown(const KvPoint& value) {
    return value == KvPoint(kNotSet, kNotSet) ? u"" : Kv::Format(u"%d, %d", value.x, value.y);
}

Color LookUp(const ConfigFile& config, const Text& section, const Text& key, const Color& fallback) {
    return config.ValueAsColor(section, key, fallback);
}
Text Shown(const Color& value) {
    return Kv::Format(u"%d, %d, %d", int{value.r}, int{value.g}, int{value.b});
}

}  // namespace

template <typename Value>
Value CastMemberImage::Read(const Text& section, const Text& fallbackSection, const Text& key, const Value& fallback) {
    const ConfigFile* config = _animConfig;
    if (!config) return fallback;

    const Text& source = config->ValueExists(section, key) ? section : fallbackSection;
    if (source.empty()) return fallback;

    Value value = LookUp(*config, source, key, fallback);
    if (const Text shown = _animation.trace ? Shown(value) : Text(); !shown.empty()) {
        DebugTrace(0, u"ANIMATION TRACE: Name:%s, Number:%7d, Section:%8s, Setting:%15s, Value:%s", _animation.name,
                   GetNumber(), source, key, shown);
    }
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
