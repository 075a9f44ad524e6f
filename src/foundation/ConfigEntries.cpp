#include "foundation/ConfigEntries.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Kv {
namespace {

constexpr size_t kMostPercentFull = 80;

/// The start of a record. The name and the value follow.
struct Lengths {
    uint32_t name, value;
};
constexpr size_t kLengthsUnits = sizeof(Lengths) / sizeof(char16_t);

size_t UnitsOf(const Lengths& lengths) {
    return kLengthsUnits + lengths.name + lengths.value;
}

ConfigEntries::Entry Unpack(const char16_t* record) {
    Lengths lengths{};
    std::memcpy(&lengths, record, sizeof lengths);
    const char16_t* name = record + kLengthsUnits;
    return {{name, lengths.name}, {name + lengths.name, lengths.value}};
}

size_t HashOf(std::u16string_view name) {
    return std::hash<std::u16string_view>()(name);
}

}  // namespace

bool ConfigEntries::ByName::operator()(const char16_t* a, const char16_t* b) const {
    return Unpack(a).name < Unpack(b).name;
}

bool ConfigEntries::ByName::operator()(const char16_t* record, std::u16string_view name) const {
    return Unpack(record).name < name;
}

bool ConfigEntries::ByName::operator()(std::u16string_view name, const char16_t* record) const {
    return name < Unpack(record).name;
}

std::optional<std::u16string_view> ConfigEntries::Find(std::u16string_view name) const {
    const char16_t* record = _slots[PlaceOf(name, HashOf(name))].record;
    return record ? std::optional(Unpack(record).value) : std::nullopt;
}

std::vector<ConfigEntries::Entry> ConfigEntries::StartingWith(std::u16string_view prefix) const {
    std::vector<Entry> entries;
    for (auto record = _records.lower_bound(prefix); record != _records.end(); ++record) {
        const Entry entry = Unpack(*record);
        if (!entry.name.starts_with(prefix)) break;
        entries.push_back(entry);
    }
    return entries;
}

void ConfigEntries::Set(std::u16string_view name, std::u16string_view value) {
    if (_records.size() * 100 >= _slots.size() * kMostPercentFull) DoubleSlots();

    const size_t hash = HashOf(name);
    Slot& slot = _slots[PlaceOf(name, hash)];
    const Record record = NewRecord(name, value);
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

void ConfigEntries::Erase(std::u16string_view name) {
    const auto record = _records.find(name);
    if (record == _records.end()) return;

    FreeSlot(PlaceOf(name, HashOf(name)));
    if (record == _lastSet) _lastSet = _records.end();
    DeleteRecord(*record);
    _records.erase(record);
}

ConfigEntries::Record ConfigEntries::NewRecord(std::u16string_view name, std::u16string_view value) {
    const Lengths lengths{static_cast<uint32_t>(name.size()), static_cast<uint32_t>(value.size())};
    auto* record = static_cast<char16_t*>(_memory.allocate(UnitsOf(lengths) * sizeof(char16_t), alignof(Lengths)));
    std::memcpy(record, &lengths, sizeof lengths);
    std::ranges::copy(value, std::ranges::copy(name, record + kLengthsUnits).out);
    return record;
}

void ConfigEntries::DeleteRecord(Record record) {
    Lengths lengths{};
    std::memcpy(&lengths, record, sizeof lengths);
    _memory.deallocate(record, UnitsOf(lengths) * sizeof(char16_t), alignof(Lengths));
}

size_t ConfigEntries::PlaceOf(std::u16string_view name, size_t hash) const {
    for (size_t place = Wrap(hash);; place = Wrap(place + 1)) {
        const Slot& slot = _slots[place];
        if (!slot.record || (slot.hash == hash && Unpack(slot.record).name == name)) return place;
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
