#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace Kv {

/// Texts by name, in code-unit order of their names. Finding one takes constant time however many there are.
/// A view that it hands out stays valid until that entry is set again or erased.
class ConfigEntries {
public:
    struct Entry {
        std::u16string_view name;
        std::u16string_view value;
    };

    bool IsEmpty() const { return _records.empty(); }
    /// No two entries give the same address, not even empty ones.
    std::optional<std::u16string_view> Find(std::u16string_view name) const;
    std::vector<Entry> StartingWith(std::u16string_view prefix) const;

    void Set(std::u16string_view name, std::u16string_view value);
    void Erase(std::u16string_view name);

private:
    /// One block with both lengths and both texts. In a large file, lookups wait for memory more than they compute, so
    /// each of them visits only its slot and its record.
    using Record = std::unique_ptr<char16_t[]>;

    struct ByName {
        using is_transparent = void;
        bool operator()(const Record& a, const Record& b) const;
        bool operator()(const Record& record, std::u16string_view name) const;
        bool operator()(std::u16string_view name, const Record& record) const;
    };

    struct Slot {
        size_t hash = 0;
        const char16_t* record = nullptr;  ///< Null in a free slot.
    };

    static constexpr size_t kFewestSlots = 16;

    size_t Wrap(size_t place) const { return place & (_slots.size() - 1); }
    /// The slot that holds this name, or else the free one where it belongs.
    size_t PlaceOf(std::u16string_view name, size_t hash) const;
    void FreeSlot(size_t place);
    void DoubleSlots();

    std::set<Record, ByName> _records;
    /// A hash table over the records, with linear probing. Its size is a power of two, and it is never full.
    std::vector<Slot> _slots = std::vector<Slot>(kFewestSlots);
};

}  // namespace Kv
