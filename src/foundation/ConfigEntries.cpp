#include "foundation/ConfigEntries.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace Kv {
namespace {

constexpr size_t kMostPercentFull = 80;
constexpr char16_t kSectionEnd = u'/';
/// Spreads the sizes of sections over the hash, so that names which join alike do not all probe the same slots.
constexpr size_t kSpread = 0x9E3779B97F4A7C15;

/// The start of a record. The joined name, the value and the read mark follow.
struct Lengths {
    uint32_t section, joined, value;
};
constexpr size_t kLengthsUnits = sizeof(Lengths) / sizeof(char16_t);
constexpr char16_t kUnread = 0;
constexpr char16_t kRead = 1;

size_t UnitsOf(const Lengths& lengths) {
    return kLengthsUnits + lengths.joined + lengths.value + 1;
}

/// The mark lies just past the value, so that a view of the value finds it. Lookups on other threads may mark it at
/// the same time: it is only ever set, and each unit is its own object.
std::atomic_ref<char16_t> MarkOf(std::u16string_view value) {
    return std::atomic_ref(const_cast<char16_t&>(*(value.data() + value.size())));
}

Lengths LengthsOf(const char16_t* record) {
    Lengths lengths{};
    std::memcpy(&lengths, record, sizeof lengths);
    return lengths;
}

std::u16string_view JoinedOf(const char16_t* record) {
    return {record + kLengthsUnits, LengthsOf(record).joined};
}

std::u16string_view ValueOf(const char16_t* record) {
    const Lengths lengths = LengthsOf(record);
    return {record + kLengthsUnits + lengths.joined, lengths.value};
}

ConfigEntries::Entry EntryOf(const char16_t* record) {
    const Lengths lengths = LengthsOf(record);
    const std::u16string_view joined = JoinedOf(record);
    const std::u16string_view value = ValueOf(record);
    return {joined.substr(0, lengths.section), joined.substr(lengths.section + 1), value, ConfigEntries::IsRead(value)};
}

/// Joined names in code-unit order; of two that are equal, the one with the shorter section first.
bool Before(std::u16string_view a, size_t aSection, std::u16string_view b, size_t bSection) {
    const int order = a.compare(b);
    return order < 0 || (order == 0 && aSection < bSection);
}

}  // namespace

bool ConfigEntries::ByName::operator()(const char16_t* a, const char16_t* b) const {
    return Before(JoinedOf(a), LengthsOf(a).section, JoinedOf(b), LengthsOf(b).section);
}

bool ConfigEntries::ByName::operator()(const char16_t* record, const Name& name) const {
    return Before(JoinedOf(record), LengthsOf(record).section, name.joined, name.sectionSize);
}

bool ConfigEntries::ByName::operator()(const Name& name, const char16_t* record) const {
    return Before(name.joined, name.sectionSize, JoinedOf(record), LengthsOf(record).section);
}

std::optional<std::u16string_view> ConfigEntries::Find(std::u16string_view section, std::u16string_view key) const {
    const std::u16string joined = Join(section, key);
    const Name name{joined, section.size()};
    const char16_t* record = _slots[PlaceOf(name, HashOf(name))].record;
    if (record) return ValueOf(record);
    return std::nullopt;
}

std::vector<ConfigEntries::Entry> ConfigEntries::StartingWith(std::u16string_view prefix) const {
    std::vector<Entry> entries;
    for (auto record = _records.lower_bound(Name{prefix}); record != _records.end(); ++record) {
        if (!JoinedOf(*record).starts_with(prefix)) break;
        entries.push_back(EntryOf(*record));
    }
    return entries;
}

std::vector<ConfigEntries::Entry> ConfigEntries::InSection(std::u16string_view section) const {
    std::vector<Entry> entries = StartingWith(Join(section, u""));
    std::erase_if(entries, [&](const Entry& entry) { return entry.section.size() != section.size(); });
    return entries;
}

void ConfigEntries::MarkRead(std::u16string_view value) {
    const std::atomic_ref mark = MarkOf(value);
    // Most lookups find the entry marked already, and then write nothing that other threads would have to reload.
    if (mark.load(std::memory_order_relaxed) != kRead) mark.store(kRead, std::memory_order_relaxed);
}

bool ConfigEntries::IsRead(std::u16string_view value) {
    return MarkOf(value).load(std::memory_order_relaxed) == kRead;
}

void ConfigEntries::MarkAsked(std::u16string_view section) const {
    const auto found = _sections.find(section);
    if (found == _sections.end()) return;
    // As with an entry's mark: most lookups find it set, and then write nothing.
    std::atomic<bool>& mark = found->second.mark;
    if (!mark.load(std::memory_order_relaxed)) mark.store(true, std::memory_order_relaxed);
}

std::vector<std::u16string> ConfigEntries::UnaskedSections() const {
    std::vector<std::u16string> sections;
    // Another section may lie between two parts of one, so that a section may come again.
    std::unordered_set<std::u16string_view> seen;
    for (const char16_t* record : _records) {
        const std::u16string_view section = JoinedOf(record).substr(0, LengthsOf(record).section);
        if (!seen.insert(section).second || _sections.find(section)->second.mark.load(std::memory_order_relaxed)) {
            continue;
        }
        if (std::ranges::none_of(InSection(section), &Entry::read)) sections.emplace_back(section);
    }
    return sections;
}

void ConfigEntries::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value, bool read) {
    // Files keep a section's keys together, so that the section is mostly the last one's.
    if (!_lastSection || *_lastSection != section) {
        _lastSection = &_sections.try_emplace(std::u16string(section)).first->first;
    }

    if (_records.size() * 100 >= _slots.size() * kMostPercentFull) DoubleSlots();

    const std::u16string joined = Join(section, key);
    const Name name{joined, section.size()};
    const size_t hash = HashOf(name);
    Slot& slot = _slots[PlaceOf(name, hash)];
    const Record record = NewRecord(name, value, read);
    // A new name usually follows the last one: files are mostly sorted, and keep a section's keys together. The tree
    // is searched only when the hint is wrong.
    auto next = _lastSet == _records.end() ? _records.end() : std::next(_lastSet);
    if (slot.record) {
        next = _records.find(name);
        DeleteRecord(*next);
        next = _records.erase(next);
    }
    _lastSet = _records.insert(next, record);
    slot = {hash, record};
}

void ConfigEntries::Erase(std::u16string_view section, std::u16string_view key) {
    const std::u16string joined = Join(section, key);
    const Name name{joined, section.size()};
    const auto record = _records.find(name);
    if (record == _records.end()) return;

    FreeSlot(PlaceOf(name, HashOf(name)));
    if (record == _lastSet) _lastSet = _records.end();
    DeleteRecord(*record);
    _records.erase(record);
}

std::u16string ConfigEntries::Join(std::u16string_view section, std::u16string_view key) {
    std::u16string joined;
    joined.reserve(section.size() + 1 + key.size());
    joined.append(section).append(1, kSectionEnd).append(key);
    return joined;
}

size_t ConfigEntries::HashOf(const Name& name) {
    return std::hash<std::u16string_view>()(name.joined) ^ (name.sectionSize * kSpread);
}

ConfigEntries::Record ConfigEntries::NewRecord(const Name& name, std::u16string_view value, bool read) {
    const Lengths lengths{static_cast<uint32_t>(name.sectionSize), static_cast<uint32_t>(name.joined.size()),
                          static_cast<uint32_t>(value.size())};
    auto* record = static_cast<char16_t*>(_memory.allocate(UnitsOf(lengths) * sizeof(char16_t), alignof(Lengths)));
    std::memcpy(record, &lengths, sizeof lengths);
    char16_t* const end = std::ranges::copy(value, std::ranges::copy(name.joined, record + kLengthsUnits).out).out;
    *end = read ? kRead : kUnread;
    return record;
}

void ConfigEntries::DeleteRecord(Record record) {
    _memory.deallocate(record, UnitsOf(LengthsOf(record)) * sizeof(char16_t), alignof(Lengths));
}

size_t ConfigEntries::PlaceOf(const Name& name, size_t hash) const {
    for (size_t place = Wrap(hash);; place = Wrap(place + 1)) {
        const Slot& slot = _slots[place];
        if (!slot.record) return place;
        if (slot.hash == hash && JoinedOf(slot.record) == name.joined &&
            LengthsOf(slot.record).section == name.sectionSize) {
            return place;
        }
    }
}

/// A search ends at a free slot, so whatever lies beyond this one but belongs at or before it moves up.
void ConfigEntries::FreeSlot(size_t place) {
    for (size_t next = Wrap(place + 1); _slots[next].record; next = Wrap(next + 1)) {
        if (Wrap(next - _slots[next].hash) < Wrap(next - place)) continue;
        _slots[place] = _slots[next];
        place = next;
    }
    _slots[place] = {};
}

void ConfigEntries::DoubleSlots() {
    for (const Slot& slot : std::exchange(_slots, std::vector<Slot>(2 * _slots.size()))) {
        if (!slot.record) continue;

        size_t place = Wrap(slot.hash);
        while (_slots[place].record) place = Wrap(place + 1);
        _slots[place] = slot;
    }
}

}  // namespace Kv
