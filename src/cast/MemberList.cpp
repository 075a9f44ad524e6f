/*
 * Keeps members sorted by rank in a map, with an index from address to map entry for quick lookup.
 * The snapshot is thrown away on each change and rebuilt on demand, while the vector, once made,
 * is updated in place.
 */
#include "cast/MemberList.h"

#include <algorithm>

#include "cast/CastMember.h"

namespace Kv {

void MemberList::Insert(CastMember* member, int priority) {
    // A member that died without saying so may have left its entry at this address.
    Erase(member);

    // The falling number puts newer members first: two inserts at priority 5 may rank (5, 0) and
    // (5, -1), and the second leads.
    const Rank rank{priority, _nextTieBreak--};
    if (_vector) _vector->insert(PlaceInVector(rank), member);
    _places[member] = _order.emplace(rank, Entry{member, member}).first;
    _snapshot.reset();
}

bool MemberList::Erase(const CastMember* member) {
    const auto place = _places.find(member);
    if (place == _places.end()) return false;

    // Must precede both erasures, since the search looks up the rank of vector entries through
    // `_places`.
    if (_vector) _vector->erase(PlaceInVector(place->second->first));
    _order.erase(place->second);
    _places.erase(place);
    _snapshot.reset();
    return true;
}

void MemberList::Clear() {
    _order.clear();
    _places.clear();
    _snapshot.reset();
    if (_vector) _vector->clear();
}

bool MemberList::Contains(const CastMember* member) const {
    const auto place = _places.find(member);
    // An entry whose member has died does not count, even if the address is in use again.
    return place != _places.end() && place->second->second.member;
}

CastMember* MemberList::PopBack() {
    while (!_order.empty()) {
        // A copy, because Erase destroys the entry.
        const Entry last = _order.rbegin()->second;
        Erase(last.address);
        if (last.member) return last.member;
    }
    return nullptr;
}

MemberSnapshot MemberList::Snapshot() const {
    if (!_snapshot) {
        auto members = std::make_shared<MemberSnapshot::Members>();
        members->reserve(_order.size());
        for (const auto& [rank, entry] : _order) members->push_back(entry.member);
        _snapshot = std::move(members);
    }
    return MemberSnapshot(_snapshot);
}

const std::vector<CastMember*>& MemberList::AsVector() const {
    if (!_vector) {
        _vector.emplace();
        for (const auto& [rank, entry] : _order) _vector->push_back(entry.address);
    }
    return *_vector;
}

std::vector<CastMember*>::iterator MemberList::PlaceInVector(Rank rank) {
    // The vector must be sorted by rank and each entry known to `_places`, or `at` throws.
    return std::ranges::lower_bound(*_vector, rank, {},
                                    [this](CastMember* member) { return _places.at(member)->first; });
}

}  // namespace Kv
