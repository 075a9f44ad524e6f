#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kv {

/// Texts by section and key. Finding one takes constant time however many there are.
///
/// They come in code-unit order of the section, "/" and the key. Names may hold "/" themselves, so two entries may
/// join alike, as "a" + "/" + "b/c" and "a/b" + "/" + "c" do; they are still two, and the one with the shorter section
/// comes first. The entries of a section therefore lie together unless another section's name is that section's own,
/// "/" and more.
///
/// A view that it hands out stays valid until that entry is set again or erased.
///
/// Each entry knows whether it has been read: an entry of the file is not until a lookup marks it, and one that the
/// program sets is known to it. Each section knows, in the same way, whether it has been asked about: it has once one
/// of its entries has been read, `Find` has looked for a key that it lacks, or a reader of lists has taken it. Marking
/// is safe while other threads look entries up.
class ConfigEntries {
public:
    struct Entry {
        std::u16string_view section;
        std::u16string_view key;
        std::u16string_view value;
        bool read = false;
    };

    ConfigEntries() = default;
    ConfigEntries(const ConfigEntries&) = delete;
    ConfigEntries& operator=(const ConfigEntries&) = delete;

    bool IsEmpty() const { return _records.empty(); }
    /// No two entries give the same address, not even empty ones. The configuration's lookup counts a miss as asking
    /// about the section (`MarkAsked`) where that is wanted.
    std::optional<std::u16string_view> Find(std::u16string_view section, std::u16string_view key) const;
    /// The entries whose section, "/" and key begin with `prefix`.
    std::vector<Entry> StartingWith(std::u16string_view prefix) const;
    /// The entries of exactly that section.
    std::vector<Entry> InSection(std::u16string_view section) const;

    /// Marks as read the entry whose value `Find` gave as `value`.
    static void MarkRead(std::u16string_view value);
    /// Whether the entry whose value `Find` gave as `value` has been read.
    static bool IsRead(std::u16string_view value);

    /// Counts the section as asked about, for a reader that takes its entries as a list.
    void MarkAsked(std::u16string_view section) const;
    /// The sections that hold entries and that nothing has asked about, in the order of the entries.
    std::vector<std::u16string> UnaskedSections() const;

    /// `read` says whether the entry counts as read.
    void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value, bool read);
    void Erase(std::u16string_view section, std::u16string_view key);

private:
    /// A section and a key as they are stored: joined by "/", with the length of the section.
    struct Name {
        std::u16string_view joined;
        size_t sectionSize = 0;
    };

    /// One block with the three lengths, the joined name, the value and the unit that marks it as read. In a large
    /// file, lookups wait for memory more than they compute, so each of them visits only its slot and its record.
    using Record = char16_t*;

    struct ByName {
        using is_transparent = void;
        bool operator()(const char16_t* a, const char16_t* b) const;
        bool operator()(const char16_t* record, const Name& name) const;
        bool operator()(const Name& name, const char16_t* record) const;
    };
    using Records = std::pmr::set<Record, ByName>;

    struct Slot {
        size_t hash = 0;
        const char16_t* record = nullptr;  ///< Null in a free slot.
    };

    static constexpr size_t kFewestSlots = 16;

    /// Whether a lookup has asked about a section in vain. Set by lookups on any thread, and only ever set.
    struct Asked {
        mutable std::atomic<bool> mark;
    };
    struct SectionHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view section) const { return std::hash<std::u16string_view>()(section); }
    };

    static std::u16string Join(std::u16string_view section, std::u16string_view key);
    static size_t HashOf(const Name& name);
    Record NewRecord(const Name& name, std::u16string_view value, bool read);
    void DeleteRecord(Record record);

    size_t Wrap(size_t place) const { return place & (_slots.size() - 1); }
    /// The slot that holds this name, or else the free one where it belongs.
    size_t PlaceOf(const Name& name, size_t hash) const;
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
    /// Every section that has held an entry, marked when a lookup asked about it in vain. Sections are few beside
    /// entries, so that they keep a table of their own.
    std::unordered_map<std::u16string, Asked, SectionHash, std::equal_to<>> _sections;
    /// The name of the section that `Set` set last, in `_sections`; null before the first.
    const std::u16string* _lastSection = nullptr;
};

}  // namespace Kv
