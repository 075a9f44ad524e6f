#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/Weak.h"

class CastMember;

namespace Kv {

/// The members of a list as they stood at one moment, front to back. Later changes to the list do not show here, and
/// a member that has died since reads as null, so a loop over it may call anything:
///
///     for (CastMember* member : cast.Snapshot()) {
///         if (member) member->OnPause();
///     }
class MemberSnapshot {
public:
    using Members = std::vector<Weak<CastMember>>;

    explicit MemberSnapshot(std::shared_ptr<const Members> members) : _members(std::move(members)) {}

    auto begin() const { return _members->begin(); }
    auto end() const { return _members->end(); }

    struct Reversed {
        std::shared_ptr<const Members> members;

        auto begin() const { return members->rbegin(); }
        auto end() const { return members->rend(); }
    };
    Reversed BackToFront() const { return {_members}; }

private:
    std::shared_ptr<const Members> _members;
};

}  // namespace Kv
