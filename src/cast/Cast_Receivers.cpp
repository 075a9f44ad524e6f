/*
 * Keeps a cast's receivers and finds the one that takes a dragged or clicked member. Both lists,
 * the registered and the restricted receivers, hold weak entries without live duplicates. A search
 * asks the unrestricted receivers in the order they were added, and the catcher hears of it when
 * none accepts. The calls to receivers may change the lists or destroy the cast, which is why the
 * search uses a copy and weak handles.
 */
#include <algorithm>
#include <initializer_list>

#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/listeners/InputCatcher.h"
#include "cast/listeners/Receiver.h"
#include "foundation/KvPoint.h"

namespace {

using Receivers = std::vector<Kv::Weak<Receiver>>;

bool Holds(const Receivers& list, const Receiver* receiver) {
    // Null is ruled out first, as it would otherwise match an entry whose receiver has died.
    return receiver && std::ranges::find(list, receiver, &Kv::Weak<Receiver>::Get) != list.end();
}

// Dead entries go with it.
void Drop(Receivers& list, const Receiver* receiver) {
    std::erase_if(list, [&](const Receiver* entry) { return !entry || entry == receiver; });
}

void Append(Receivers& list, Receiver* receiver) {
    if (!receiver || Holds(list, receiver)) return;

    // Dropping null removes just the dead entries, so they do not pile up.
    Drop(list, nullptr);
    list.emplace_back(receiver);
}

}  // namespace

void Cast::AddReceiver(Receiver* receiver) {
    Append(_receivers, receiver);
}

void Cast::RemoveReceiver(Receiver* receiver) {
    Drop(_receivers, receiver);
}

bool Cast::ReceiversContains(const Receiver* receiver) const {
    return Holds(_receivers, receiver);
}

void Cast::SetRestrictionOn(Receiver* receiver) {
    Append(_restricted, receiver);
}

void Cast::LiftRestrictionOn(Receiver* receiver) {
    Drop(_restricted, receiver);
}

bool Cast::RestrictedContains(const Receiver* receiver) const {
    return Holds(_restricted, receiver);
}

/// The first unrestricted receiver that `isCandidate` and accepts the member. The search ends if the member dies.
template <typename Test>
Receiver* Cast::FindReceiver(const Kv::Weak<CastMember>& member, bool dropped, Test isCandidate) {
    const Kv::Weak<Cast> self(this);
    // Iterates over a copy, so receivers may be added or removed during the calls. One added
    // meanwhile is not asked in this search; one removed is caught by the check against the live
    // list.
    for (const Kv::Weak<Receiver>& receiver : Receivers(_receivers)) {
        if (!ReceiversContains(receiver) || RestrictedContains(receiver)) continue;
        if (isCandidate(receiver) && receiver && member && receiver->ReceiverAccepts(member, dropped)) return receiver;
        // The next round would read the lists of a cast that is gone.
        if (!self) break;
    }
    return nullptr;
}

Receiver* Cast::DetermineReceiverOnDrag(CastMember* member) {
    const Kv::Weak<Cast> self(this);
    const Kv::Weak<CastMember> dropped(member);
    bool anyContained = false;
    const auto findUnder = [&](std::initializer_list<KvPoint> points) {
        return FindReceiver(dropped, true, [&](const Kv::Weak<Receiver>& receiver) {
            const bool contains = std::ranges::any_of(
                points, [&](const KvPoint& point) { return receiver && receiver->ReceiverContains(point.x, point.y); });
            // Gathered over both searches, to tell the catcher whether the member lay on some
            // receiver that refused it or on none at all.
            anyContained |= contains;
            return contains;
        });
    };

    if (_dragged && member) {
        const int x = member->GetX();
        const int y = member->GetY();
        const int w = member->GetW();
        const int h = member->GetH();
        // The centre takes precedence; the four inner points count only if no receiver there
        // accepts. A 100 x 60 member at (10, 20) is tried at (60, 50), then at x 35 or 85 combined
        // with y 35 or 65.
        if (Receiver* receiver = findUnder({{x + w / 2, y + h / 2}})) return receiver;
        if (!self) return nullptr;

        const int left = x + w / 4;
        const int right = x + 3 * (w / 4);
        const int top = y + h / 4;
        const int bottom = y + 3 * (h / 4);
        if (Receiver* receiver = findUnder({{left, top}, {left, bottom}, {right, top}, {right, bottom}}))
            return receiver;
    }
    // `self` is tested first, because `_catcher` belongs to the cast. This is also reached when
    // nothing is being dragged, but not with a null member.
    if (self && dropped && _catcher) _catcher->NoReceiverAccepts(member, true, anyContained);
    return nullptr;
}

Receiver* Cast::DetermineReceiverOnClick(CastMember* member) {
    const Kv::Weak<Cast> self(this);
    const Kv::Weak<CastMember> clicked(member);
    // A click has no position test: every unrestricted receiver is asked, and the first to accept
    // wins.
    if (Receiver* receiver = FindReceiver(clicked, false, [](Receiver*) { return true; })) return receiver;

    if (self && clicked && _catcher) _catcher->NoReceiverAccepts(member, false, true);
    return nullptr;
}
