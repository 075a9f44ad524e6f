#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cast/MemberSnapshot.h"
#include "foundation/Weak.h"

class CastMember;

namespace Kv {

/// Members in ascending order of priority, the newest first among equals. It owns none of them.
/// Finding a member takes constant time, inserting and erasing logarithmic time.
class MemberList {
public:
    /// `member` must not be in the list.
    void Insert(CastMember* member, int priority);
    /// False when it was not in the list. `member` may be in its destructor.
    bool Erase(const CastMember* member);
    void Clear();

    bool Contains(const CastMember* member) const;
    int Size() const { return static_cast<int>(_order.size()); }
    /// The rearmost member, taken out; null when none is left.
    CastMember* PopBack();

    /// Snapshots of an unchanged list share their storage, so taking one costs nothing.
    MemberSnapshot Snapshot() const;

    /// A plain vector that follows the list. Keeping it in step makes each later change linear, so it exists only
    /// once it has been asked for.
    const std::vector<CastMember*>& AsVector() const;

private:
    /// The priority, then a number that falls with each insertion.
    using Rank = std::pair<int, int64_t>;
    struct Entry {
        CastMember* address;
        Weak<CastMember> member;
    };

    std::vector<CastMember*>::iterator PlaceInVector(Rank rank);

    std::map<Rank, Entry> _order;
    std::unordered_map<const CastMember*, std::map<Rank, Entry>::iterator> _places;
    int64_t _nextTieBreak = 0;

    mutable std::shared_ptr<const MemberSnapshot::Members> _snapshot;
    mutable std::optional<std::vector<CastMember*>> _vector;
};

}  // namespace Kv
