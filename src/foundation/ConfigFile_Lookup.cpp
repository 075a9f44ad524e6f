#include "foundation/ConfigFile.h"

#include <algorithm>

#include "foundation/ConfigEntries.h"
#include "foundation/ConfigMarkers.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "foundation/Section.h"
#include "foundation/StringUtils.h"
#include "foundation/WholeReads.h"

namespace {

bool IsMissing(const MultiType& value) {
    return value.Text() == ConfigFile::kDoesNotExist;
}

std::vector<int> CommaSeparatedInts(const MultiType& value) {
    std::vector<int> numbers;
    for (const std::u16string& field : Kv::Split(value.Text(), u",")) numbers.push_back(Kv::ParseInt(field));
    return numbers;
}

/// Whether `text` is `count` whole numbers joined by commas, each read in full where `CommaSeparatedInts` reads it.
template <size_t count>
bool HoldsWholeNumbers(std::u16string_view text) {
    const std::vector<std::u16string> fields = Kv::Split(text, u",");
    return fields.size() == count &&
           std::ranges::all_of(fields, [](const auto& field) { return Kv::ReadsAsInt(field); });
}

}  // namespace

/// One call of `Find`, with the defines that it leads to. A define counts as missing when it is met during its own
/// expansion, or when the defines have nested or multiplied beyond anything that a real file asks for.
class ConfigFile::Lookup {
public:
    struct Entry {
        const ConfigFile* holder = nullptr;
        std::optional<std::u16string_view> value;
        std::u16string_view section;
        std::u16string_view key;
    };

    /// Marks the entry that it finds as read, and the defines that its value takes in.
    MultiType Find(const ConfigFile& first, std::u16string_view section, std::u16string_view key) {
        const Entry entry = Locate(first, section, key);
        if (!entry.value) return kDoesNotExist;
        Kv::ConfigEntries::MarkRead(*entry.value);
        return Expand(entry, nullptr);
    }

    static Entry Locate(const ConfigFile& config, std::u16string_view section, std::u16string_view key) {
        std::optional<std::u16string_view> value = config.AskedValue(section, key);
        if (&config == _stringsCfg) {
            if (!value) config.DebugTrace(0, u"Looking for Strings %s, %s", section, key);
            return {&config, value, section, key};
        }
        if (value) return {&config, value, section, key};
        if (_globalCfg && (value = config.StoredValue(u"globals", key))) return {&config, value, u"globals", key};

        if (config._parent) return Locate(*config._parent, section, key);
        if (_globalCfg && &config != _globalCfg) return Locate(*_globalCfg, section, key);
        return {};
    }

    /// What a define that is missing becomes, as a number.
    static constexpr double kMissingDefine = -92573;

private:
    static constexpr size_t kDeepestNesting = 200;
    static constexpr size_t kMostDefineUnits = 1 << 20;

    static Kv::MarkerSyntax Syntax() { return _globalCfg ? Kv::MarkerSyntax::Single : Kv::MarkerSyntax::Doubled; }

    /// `user` is the config whose value takes this define in; null for the value that was asked for.
    std::u16string Expand(Entry entry, const ConfigFile* user) {
        std::u16string text(*entry.value);
        if (entry.holder == _stringsCfg || !Kv::MayHoldMarkers(text)) return text;

        const ConfigFile* definesFrom = entry.holder;
        if (const auto identifier = _stringsCfg ? Kv::StringReference(text) : std::nullopt) {
            text = _stringsCfg->Value(*identifier, u"text", kNoDefault).Text();
            // A string is final, unless it becomes part of another value: then it is read as that value's own text.
            if (!user) return text;
            definesFrom = user;
        }

        _expanding.push_back(entry.value->data());
        text = Kv::ReplaceDefines(text, Syntax(),
                                  [&](const auto& name) { return DefinedValue(*definesFrom, name, entry); });
        _expanding.pop_back();
        return Kv::DrawRanges(text, Syntax());
    }

    /// `usedBy` is the entry whose value names the define.
    std::u16string DefinedValue(const ConfigFile& config, const std::u16string& name, const Entry& usedBy) {
        const Entry entry = Locate(config, u"Defines", name);
        if (!entry.value) {
            Kv::ReportUnknownDefine(
                config, name, {usedBy.holder->_fileName, std::u16string(usedBy.section), std::u16string(usedBy.key)});
        }
        std::u16string text = kDoesNotExist;
        if (entry.value) Kv::ConfigEntries::MarkRead(*entry.value);
        if (entry.value && MayExpand(entry)) {
            _defineUnits += entry.value->size();
            text = Expand(entry, &config);
            _defineUnits += text.size();
        }
        if (text == kDoesNotExist) text = Kv::DoubleToFixedText(kMissingDefine);
        // A define that holds the stand-in itself is reported as well: the two cannot be told apart later.
        if (Kv::ParseDouble(text) == kMissingDefine) {
            config.DebugTrace(1, u"Defined Value: %s was not found in ConfigFile: %s", name, config._fileName);
        }
        return text;
    }

    bool MayExpand(Entry entry) const {
        return _expanding.size() < kDeepestNesting && _defineUnits < kMostDefineUnits &&
               std::ranges::find(_expanding, entry.value->data()) == _expanding.end();
    }

    std::vector<const char16_t*> _expanding;  // The stored values, by address.
    size_t _defineUnits = 0;
};

MultiType ConfigFile::Find(const std::u16string& section, const std::u16string& key) const {
    return Lookup().Find(*this, section, key);
}

Kv::Origin ConfigFile::Where(const std::u16string& section, const std::u16string& key) const {
    const Lookup::Entry entry = Lookup::Locate(*this, section, key);
    if (!entry.holder) return {};
    return {entry.holder->_fileName, std::u16string(entry.section), key};
}

MultiType ConfigFile::Value(const std::u16string& section, const std::u16string& key,
                            const std::u16string& fallback) const {
    MultiType value = Find(section, key);
    if (!IsMissing(value)) return value;
    if (fallback != kNoDefault) return fallback;

    if (_fastFailure && _reportsMissingValues) {
        DebugErrorAlways(-1, u"Missing Value for %s::[%s]%s - Default Used - %s", _fileName, section, key, fallback);
    }
    return u"0";
}

MultiType ConfigFile::Value(const std::u16string& section, const std::u16string& key, double fallback) const {
    MultiType value = Find(section, key);
    if (IsMissing(value)) return Kv::DoubleToFixedText(fallback);
    return value;
}

KvPoint ConfigFile::ValueAsPoint(const std::u16string& section, const std::u16string& key,
                                 const KvPoint& fallback) const {
    const MultiType value = Find(section, key);
    return IsMissing(value) ? fallback : PointOf(value, section, key, fallback);
}

KvPoint ConfigFile::PointOf(const MultiType& value, const std::u16string& section, const std::u16string& key,
                            const KvPoint& fallback) const {
    const std::vector<int> fields = CommaSeparatedInts(value);
    if (fields.size() == 2) return {fields[0], fields[1]};
    ReportMalformed(section, key, u" does not represent a KvPoint");
    return fallback;
}

Dimension ConfigFile::ValueAsDimension(const std::u16string& section, const std::u16string& key,
                                       const Dimension& fallback) const {
    const KvPoint size = ValueAsPoint(section, key, {fallback.w, fallback.h});
    return {size.x, size.y};
}

Color ConfigFile::ValueAsColor(const std::u16string& section, const std::u16string& key, const Color& fallback) const {
    const MultiType value = Find(section, key);
    return IsMissing(value) ? fallback : ColorOf(value, section, key, fallback);
}

Color ConfigFile::ColorOf(const MultiType& value, const std::u16string& section, const std::u16string& key,
                          const Color& fallback) const {
    const std::vector<int> fields = CommaSeparatedInts(value);
    if (fields.size() < 3) {
        ReportMalformed(section, key, u" does not represent a Color");
        return fallback;
    }
    Color color(static_cast<uint8_t>(fields[0]), static_cast<uint8_t>(fields[1]), static_cast<uint8_t>(fields[2]));
    if (color.r != fields[0] || color.g != fields[1] || color.b != fields[2]) color.a = 0;
    return color;
}

void ConfigFile::ReportMalformed(const std::u16string& section, const std::u16string& key,
                                 std::u16string_view complaint) const {
    DebugTrace(1, u"INFO: %s %s/%s%s", _typeLabel, section, key, complaint);
    ++_errorCount;
}

bool ConfigFile::ValueExists(const std::u16string& section, const std::u16string& key) const {
    const std::optional<std::u16string_view> value = AskedValue(section, key);
    if (value) Kv::ConfigEntries::MarkRead(*value);
    return value.has_value();
}

std::vector<std::u16string> ConfigFile::GetKeysInSection(const std::u16string& section) const {
    _entries->MarkAsked(section);
    std::vector<std::u16string> keys;
    for (const auto& entry : _entries->InSection(section)) keys.emplace_back(entry.key);
    return keys;
}

std::vector<std::u16string> ConfigFile::GetSectionsThatStartWith(const std::u16string& prefix) const {
    std::vector<std::u16string> sections;
    for (const auto& entry : _entries->StartingWith(prefix)) {
        _entries->MarkAsked(entry.section);
        sections.emplace_back(entry.section);
    }
    return sections;
}

std::optional<std::u16string_view> ConfigFile::StoredValue(std::u16string_view section, std::u16string_view key) const {
    return _entries->Find(section, key);
}

std::optional<std::u16string_view> ConfigFile::AskedValue(std::u16string_view section, std::u16string_view key) const {
    std::optional<std::u16string_view> value = StoredValue(section, key);
    // What is found is marked as read by whoever takes it, and that asks about its section too. A miss is marked only
    // where sections that nothing asks about may be named, which is with "usedebugvar", the file's own or, for the
    // settings, which were made before it was known, the game's; so that other runs pay nothing.
    if (!value && (_useDebugVar || Debug::IsDebugVarUsed())) _entries->MarkAsked(section);
    return value;
}

// Beside the lookup that they follow.
void Kv::Section::Knows(const std::u16string& key) const {
    const ConfigFile::Lookup::Entry entry = ConfigFile::Lookup::Locate(_config, _name, key);
    if (entry.value) ConfigEntries::MarkRead(*entry.value);
}

bool Kv::Section::HoldsText(const std::u16string& key) const {
    const ConfigFile::Lookup::Entry entry = ConfigFile::Lookup::Locate(_config, _name, key);
    return entry.value && !entry.value->empty();
}

void Kv::Section::Skip() const {
    _config._entries->MarkAsked(_name);
}

std::vector<Kv::Origin> Kv::Section::Unasked(const ConfigFile& config) {
    std::vector<Origin> sections;
    for (std::u16string& name : config._entries->UnaskedSections()) sections.push_back({config._fileName, name, u""});
    return sections;
}

// The typed reads of a section, beside the lookup, whose stand-in for a missing define they know.

MultiType Kv::Section::Number(const std::u16string& key, double fallback) const {
    MultiType value = Value(key, fallback);
    Check(key, value, ReadsAsDouble, u"a number");
    return value;
}

MultiType Kv::Section::RequiredNumber(const std::u16string& key) const {
    MultiType value = Required(key);
    Check(key, value, ReadsAsDouble, u"a number");
    return value;
}

KvPoint Kv::Section::Pair(const std::u16string& key, const KvPoint& fallback, std::u16string_view expected) const {
    const MultiType value = _config.Find(_name, key);
    if (IsMissing(value)) return fallback;
    Check(key, value, HoldsWholeNumbers<2>, expected);
    return _config.PointOf(value, _name, key, fallback);
}

Color Kv::Section::Rgb(const std::u16string& key, const Color& fallback) const {
    const MultiType value = _config.Find(_name, key);
    if (IsMissing(value)) return fallback;
    Check(key, value, HoldsWholeNumbers<3>, u"three numbers red,green,blue");
    return _config.ColorOf(value, _name, key, fallback);
}

void Kv::Section::Check(const std::u16string& key, const MultiType& value, Fits fits,
                        std::u16string_view expected) const {
    if (fits(value.Text())) return;
    // The define has been named, and what stands in for it is no mistake of the value's.
    if (value.Text().find(DoubleToFixedText(ConfigFile::Lookup::kMissingDefine)) != std::u16string::npos) return;
    // A default is no mistake of the file's either.
    const Origin origin = OriginOf(key);
    if (!origin.file.empty()) ReportBadValue(_config, value.Text(), expected, origin);
}
