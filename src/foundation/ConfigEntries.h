#pragma once

#include <cstddef>
#include <memory_resource>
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

    ConfigEntries() = default;
    ConfigEntries(const ConfigEntries&) = delete;
    ConfigEntries& operator=(const ConfigEntries&) = delete;

    bool IsEmpty() const { return _records.empty(); }
    /// No two entries give the same address, not even empty ones.
    std::optional<std::u16string_view> Find(std::u16string_view name) const;
    std::vector<Entry> StartingWith(std::u16string_view prefix) const;

    void Set(std::u16string_view name, std::u16string_view value);
    void Erase(std::u16string_view name);

private:
    /// One block with both lengths and both texts. In a large file, lookups wait for memory more than they compute, so
    /// each of them visits only its slot and its record.
    using Record = char16_t*;

    struct ByName {
        using is_transparent = void;
        bool operator()(const char16_t* a, const char16_t* b) const;
        bool operator()(const char16_t* record, std::u16string_view name) const;
        bool operator()(std::u16string_view name, const char16_t* record) const;
    };
    using Records = std::pmr::set<Record, ByName>;

    struct Slot {
        size_t hash = 0;
        const char16_t* record = nullptr;  ///< Null in a free slot.
    };

    static constexpr size_t kFewestSlots = 16;

    Record NewRecord(std::u16string_view name, std::u16string_view value);
    void DeleteRecord(Record record);

    size_t Wrap(size_t place) const { return place & (_slots.size() - 1); }
    /// The slot that holds this name, or else the free one where it belongs.
    size_t PlaceOf(std::u16string_view name, size_t hash) const;
    void FreeSlot(size_t place);
    void DoubleSlots();

    /// Holds the records, the tree and its nodes. Those of a file lie together in the order in which it was read, and
    /// they are all given back at once.
    std::pmr::unsynchronized_pool_resource _memory;
    /// Never destroyed: it owns nothing but memory of `_memory`, and a walk over a large tree would only wait for it.
    Records& _records = *std::pmr::polymorphic_allocator<>(&_memory).new_object<Records>();
    /// The record that `Set` made last, or the end.
    Records::iterator _lastSet = _records.end();
    /// A hash table over the records, with linear probing. Its size is a power of two, and it is never full.
    std::vector<Slot> _slots = std::vector<Slot>(kFewestSlots);
};

}  // namespace Kv
