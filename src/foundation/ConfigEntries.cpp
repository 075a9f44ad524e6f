#include "foundation/ConfigEntries.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Kv {
namespace {

constexpr size_t kMostPercentFull = 80;

/// The start of a record. The value follows, then the name.
struct Lengths {
    uint32_t name, value;  ///< The name's highest bit says that it is stored in two bytes a unit.
};
constexpr size_t kLengthsUnits = sizeof(Lengths) / sizeof(char16_t);
constexpr uint32_t kWideName = uint32_t{1} << 31;

Lengths LengthsOf(const char16_t* record) {
    Lengths lengths{};
    std::memcpy(&lengths, record, sizeof lengths);
    return lengths;
}

size_t BytesOf(const Lengths& lengths) {
    const size_t nameUnits = lengths.name & ~kWideName;
    return sizeof lengths + lengths.value * sizeof(char16_t) + nameUnits * (lengths.name & kWideName ? 2 : 1);
}

std::u16string_view ValueOf(const char16_t* record) {
    return {record + kLengthsUnits, LengthsOf(record).value};
}

/// A stored name, as bytes or as units.
class StoredName {
public:
    explicit StoredName(const char16_t* record) {
        const Lengths lengths = LengthsOf(record);
        _size = lengths.name & ~kWideName;
        _wide = (lengths.name & kWideName) != 0;
        _units = record + kLengthsUnits + lengths.value;
    }

    size_t Size() const { return _size; }

    /// Compares the first `count` units of both, as unsigned numbers: the order of the names' code units.
    template <class Other>
    std::strong_ordering Compare(const Other& other, size_t count) const {
        if (_wide) return CompareUnits(_units, other, count);
        return CompareUnits(reinterpret_cast<const unsigned char*>(_units), other, count);
    }

    template <class Other>
    bool Equals(const Other& other) const {
        return _size == other.Size() && Compare(other, _size) == 0;
    }

    template <class Other>
    std::strong_ordering operator<=>(const Other& other) const {
        const size_t common = std::min(_size, other.Size());
        const std::strong_ordering order = Compare(other, common);
        return order != 0 ? order : _size <=> other.Size();
    }

    bool StartsWith(std::u16string_view prefix) const {
        return _size >= prefix.size() && Compare(prefix, prefix.size()) == 0;
    }

    std::u16string Text() const {
        if (_wide) return {_units, _size};
        const auto* bytes = reinterpret_cast<const unsigned char*>(_units);
        return {bytes, bytes + _size};
    }

    char16_t operator[](size_t i) const {
        return _wide ? _units[i] : reinterpret_cast<const unsigned char*>(_units)[i];
    }

private:
    template <class Unit, class Other>
    static std::strong_ordering CompareUnits(const Unit* units, const Other& other, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const char16_t a = units[i];
            const char16_t b = other[i];
            if (a != b) return a <=> b;
        }
        return std::strong_ordering::equal;
    }

    const char16_t* _units;
    size_t _size;
    bool _wide;
};

/// Lets a name that is looked for be compared as a stored one is.
struct SoughtName {
    std::u16string_view text;
    size_t Size() const { return text.size(); }
    char16_t operator[](size_t i) const { return text[i]; }
};

bool FitsInBytes(std::u16string_view name) {
    return std::ranges::all_of(name, [](char16_t unit) { return unit <= 0xFF; });
}

size_t HashOf(std::u16string_view name) {
    return std::hash<std::u16string_view>()(name);
}

}  // namespace

bool ConfigEntries::ByName::operator()(const char16_t* a, const char16_t* b) const {
    return StoredName(a) < StoredName(b);
}

bool ConfigEntries::ByName::operator()(const char16_t* record, std::u16string_view name) const {
    return StoredName(record) < SoughtName{name};
}

bool ConfigEntries::ByName::operator()(std::u16string_view name, const char16_t* record) const {
    return StoredName(record) > SoughtName{name};
}

std::optional<std::u16string_view> ConfigEntries::Find(std::u16string_view name) const {
    const char16_t* record = _slots[PlaceOf(name, HashOf(name))].record;
    return record ? std::optional(ValueOf(record)) : std::nullopt;
}

std::vector<ConfigEntries::Entry> ConfigEntries::StartingWith(std::u16string_view prefix) const {
    std::vector<Entry> entries;
    for (auto record = _records.lower_bound(prefix); record != _records.end(); ++record) {
        const StoredName name(*record);
        if (!name.StartsWith(prefix)) break;
        entries.push_back({name.Text(), ValueOf(*record)});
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
    const bool narrow = FitsInBytes(name);
    const Lengths lengths{static_cast<uint32_t>(name.size()) | (narrow ? 0 : kWideName),
                          static_cast<uint32_t>(value.size())};
    auto* record = static_cast<char16_t*>(_memory.allocate(BytesOf(lengths), alignof(Lengths)));
    std::memcpy(record, &lengths, sizeof lengths);
    char16_t* const nameStart = std::ranges::copy(value, record + kLengthsUnits).out;
    if (narrow) {
        std::ranges::transform(name, reinterpret_cast<unsigned char*>(nameStart),
                               [](char16_t unit) { return static_cast<unsigned char>(unit); });
    } else {
        std::ranges::copy(name, nameStart);
    }
    return record;
}

void ConfigEntries::DeleteRecord(Record record) {
    _memory.deallocate(record, BytesOf(LengthsOf(record)), alignof(Lengths));
}

size_t ConfigEntries::PlaceOf(std::u16string_view name, size_t hash) const {
    for (size_t place = Wrap(hash);; place = Wrap(place + 1)) {
        const Slot& slot = _slots[place];
        if (!slot.record || (slot.hash == hash && StoredName(slot.record).Equals(SoughtName{name}))) return place;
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
