/*
 * Keeps a cast's members and sees them off. A removed member leaves the list at once but is told
 * later: `QueueDeparture` marks its area dirty and queues it, and `TellDeparted`, at the end of
 * the animation cycle, calls `RemovedFromCast`. Notices, destructors and broadcasts may delete
 * members or even the cast, so loops go over snapshots or weak references and test them again.
 * `SafeDelete` defers to that queue for a member still held, while `DeleteMembers` empties the
 * list without it.
 */
#include "cast/Cast.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "app/AnimationManager.h"
#include "cast/Backdrop.h"
#include "cast/CastMember.h"
#include "cast/CastMemberText.h"
#include "cast/MemberEffects.h"
#include "cast/MemberList.h"
#include "cast/MemberWatcher.h"
#include "cast/MoviePlayer.h"
#include "graphics/transitions/ScreenTransition.h"

namespace {

/// Where a `va_list` is passed as a pointer, a literal 0 or null converts to one.
template <typename List>
bool IsNullList(const List& args) {
    // Where the list is a class type, a comparison with null would not compile, hence the
    // `constexpr` branch.
    if constexpr (std::is_pointer_v<List>) {
        return args == nullptr;
    } else {
        return false;
    }
}

}  // namespace

Cast::Cast(AnimationManager* owner, Canvas* fadeCanvas)
    : _owner(owner), _members(std::make_unique<Kv::MemberList>()), _backdrop(std::make_unique<Kv::Backdrop>()) {
    _fade.canvas = fadeCanvas;
    if (owner) _fade.masterAlpha = owner->GetMasterAlpha();
}

Cast::~Cast() {
    EndAnimationCycle();
    _fade.canvas = nullptr;
    // Notices and destructors may remove further members, or add some.
    while (Size() > 0 || !_departures.queue.empty()) {
        // Both calls are needed: this one empties the list without using the queue, and the next
        // serves members that were queued by a removal.
        DeleteMembers(nullptr);
        TellDeparted();
    }
    StopFullScreenFlashMovie();
    Kv::MoviePlayer::Current().DestroyStill();
}

void Cast::Add(CastMember* member) {
    if (!member || Contains(member)) return;

    // A cursor is handed over instead of being inserted into the member list.
    if (member->GetClassMemberType() == Kv::MemberType::Cursor) {
        SetCursor(member);
        return;
    }
    _members->Insert(member, member->GetPriority());
    member->Repaint();
}

// With `immediate` the member gets no notice and its area is not marked dirty. One that was not in
// the list is not queued.
void Cast::Remove(CastMember* member, bool immediate) {
    if (_members->Erase(member) && !immediate) QueueDeparture(*member);
}

void Cast::RemoveAll() {
    // Taken before the list is cleared, since the departures are queued from it.
    const Kv::MemberSnapshot members = Snapshot();
    _members->Clear();
    for (CastMember* member : members) {
        if (member) QueueDeparture(*member);
    }
    _frameRate.text = nullptr;
}

// Queues no departure, so no notice follows. The area comes from the caller and is not asked of
// the member.
void Cast::Forget(const CastMember* member, const Kv::Rectangle& area) {
    if (_members->Erase(member)) AddDirtyRect(area, false);
}

void Cast::QueueDeparture(CastMember& member) {
    AddDirtyRect(member.GetTotalScreenRect(), false);

    Kv::Weak<CastMember>& waiting = _departures.waiting[&member];
    // A live reference means that the member is already queued, and a second entry would tell it
    // twice. A dead one belonged to a deleted member whose address has been used again, so the new
    // one is queued.
    if (waiting) return;

    waiting = &member;
    _departures.queue.push_back(waiting);
}

bool Cast::Contains(const CastMember* member) const {
    return _members->Contains(member);
}

bool Cast::RemovedMembersContains(const CastMember* member) const {
    const auto entry = _departures.waiting.find(member);
    // The member being told counts as well, although its entry is already erased. `SafeDelete`
    // called from its own notice therefore marks it and does not delete it in the middle of the
    // call.
    return (entry != _departures.waiting.end() && entry->second) || (member && member == _departures.beingTold);
}

int Cast::Size() const {
    return _members->Size();
}

Kv::MemberSnapshot Cast::Snapshot() const {
    return _members->Snapshot();
}

const std::vector<CastMember*>& Cast::GetCastMembers() const {
    return _members->AsVector();
}

void Cast::EndAnimationCycle() {
    const Kv::Weak<Cast> self(this);
    _backdrop->EndFrame();
    if (ScreenTransition* transition = StartedTransition()) transition->EndAnimationCycle();
    // Only now is it clear that the member was not merely being re-sorted.
    if (self && _hovered && !Contains(_hovered)) {
        // A weak copy, because `EndHover` may reset `_hovered` or lead to the member's deletion.
        const Kv::Weak<CastMember> member = _hovered;
        EndHover();
        if (member) member->HideTooltip();
    }
    if (self) TellDeparted();
}

// Members that the notices remove in turn wait for the next frame.
void Cast::TellDeparted() {
    const Kv::Weak<Cast> self(this);
    // Taking the whole queue gives later removals a fresh one. This batch is told from the back:
    // members removed as A, B, C hear of it as C, B, A.
    std::vector<Kv::Weak<CastMember>> departed = std::exchange(_departures.queue, {});
    for (; !departed.empty(); departed.pop_back()) {
        if (departed.back()) TellOfDeparture(*departed.back());
        if (!self) return;
    }
    // Clears the entries of members that were deleted before their notice; those queued meanwhile
    // stay.
    std::erase_if(_departures.waiting, [](const auto& entry) { return !entry.second; });
}

void Cast::TellOfDeparture(CastMember& member) {
    const Kv::Weak<Cast> self(this);
    // Kept for the log line, which may be written when the member no longer exists.
    const void* address = &member;
    // Erased before the notice, so that a member that is added and removed again during it can be
    // queued anew.
    _departures.waiting.erase(&member);
    _departures.beingTold = &member;
    // A member that was added again, or has gone to another cast, keeps its cast.
    if (member._cast == this && !Contains(&member)) member._cast = nullptr;

    Kv::Guard([&] { member.RemovedFromCast(); },
              [&] {
                  if (self)
                      DebugTrace(
                          0, u"WARNING: Exception in RemovedFromCast trying to use an object already deleted - 0x%x",
                          address);
                  DebugFlush();
              });
    if (self) _departures.beingTold = nullptr;
}

void Cast::SafeDelete(CastMember* member) {
    if (!member || member->_partOfAnother) return;

    Cast* home = member->GetCast();
    // Passed on only if the other cast really holds the member or has it waiting. There `home`
    // equals `this`, so the call is not passed on again.
    if (home && home != this && (home->Contains(member) || home->RemovedMembersContains(member))) {
        home->SafeDelete(member);
    } else if (Contains(member)) {
        // Set before the removal: the deletion then comes with the notice, not now, while callers
        // may still be using the member.
        member->DeleteOnRemovedFromCast(true);
        member->SetCast(nullptr);
        // One that was added without `SetCast` does not know that it is here.
        Remove(member, false);
        CancelPressOn(member);
    } else if (RemovedMembersContains(member)) {
        // Already queued or being told, so the mark is enough.
        member->DeleteOnRemovedFromCast(true);
    } else {
        delete member;
    }
}

void Cast::DestroyCastMembers(Kv::MemberWatcher* watcher) {
    const bool hadMembers = Size() > 0;
    DeleteMembers(watcher);
    if (hadMembers) RepaintAll();
}

void Cast::DeleteMembers(Kv::MemberWatcher* watcher) {
    // References to members are dropped before the first one is deleted, so that none is left
    // dangling while destructors run.
    RemoveAllReceivers();
    RemoveAllRestricted();
    ForgetPress();
    _underPointer = _underPadPointer = _hovered = nullptr;

    // Pops one member at a time instead of walking a snapshot, so that members which a destructor
    // adds or removes are taken into account.
    while (const Kv::Weak<CastMember> member = _members->PopBack()) {
        if (member->_partOfAnother) continue;

        const void* address = member.Get();
        Kv::Guard(
            [&] {
                if (watcher) watcher->OptionsRulesCheck(member);
                // If the watcher has deleted the member, the weak reference gives null and this
                // does nothing.
                delete member.Get();
            },
            [&] {
                DebugTrace(0,
                           u"WARNING: In Cast DestroyCastMembers, exception probably due to deleting an already "
                           u"deleted pointer. %d",
                           address);
                DebugFlush();
            });
    }

    ClearDirtyRects(true);
    _dialogs.attached = _dialogs.top = nullptr;
    _frameRate.text = nullptr;
}

void Cast::BroadcastToMembers(CastMember* from, const std::u16string& message, va_list args) {
    if (IsNullList(args)) {
        // The caller meant a single argument of zero, or none.
        BroadcastToMembers(from, message, static_cast<void*>(nullptr));
        return;
    }

    // A receiver may delete the sender, and with it the text.
    const Kv::Weak<CastMember> sender(from);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy outlives the sender.
    const std::u16string text = message;
    // Each entry is turned into a pointer when its turn comes, so a member deleted by an earlier
    // receiver shows up as null.
    for (CastMember* member : Snapshot()) {
        if (!member) continue;

        va_list own;
        // Reading arguments advances a list, so each receiver needs a copy that starts at the
        // first one.
        va_copy(own, args);
        member->OnBroadcast(sender, text, own);
        va_end(own);
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): va_start cannot take a reference.
void Cast::BroadcastToMembers(CastMember* from, std::u16string message, ...) {
    va_list args;
    va_start(args, message);
    BroadcastToMembers(from, message, args);
    va_end(args);
}

void Cast::HideVisible(int ms) {
    for (CastMember* member : Snapshot()) {
        // Skipping members already marked keeps the alpha of the first call; a second one during
        // the fade would store a half-faded value.
        if (!member || !member->IsVisible() || member->_hiddenByCast) continue;

        member->_hiddenByCast = true;
        member->_alphaBeforeHiding = member->GetAlpha();
        if (ms == 0) {
            member->Hide();
        } else {
            member->FadeHide(ms, nullptr);
        }
    }
}

void Cast::RestoreHidden(int ms) {
    // Holds a weak reference, not a pointer, because the calls below may delete the member; hence
    // the second test before `Show`.
    for (const Kv::Weak<CastMember>& member : Snapshot()) {
        if (!member || !member->_hiddenByCast) continue;

        member->_hiddenByCast = false;
        const int alpha = member->_alphaBeforeHiding;
        if (member->IsVisible()) member->FadeStop();
        // A fade-out cut short by the restoring must not hide the member when the next fade ends.
        member->_effects->fade.hideAtEnd = false;
        if (ms != 0) {
            member->FadeShow(alpha, ms, nullptr);
            continue;
        }
        if (member->GetAlpha() != alpha) member->SetAlpha(alpha);
        if (member) member->Show();
    }
}

bool Cast::IsMoving() const {
    // A member deleted since the snapshot was taken counts as not moving.
    return std::ranges::any_of(Snapshot(), [](CastMember* member) { return member && member->IsMoving(); });
}

void Cast::Dump() {
    DebugVar2(0, u"START Cast::Dump, Cast Name: %s, Cast Size: %d", GetName(), Size());
    for (CastMember* member : Snapshot()) {
        if (member) DebugVar2(0, u"CastMember Name: %s, visible: %d", member->GetName(), member->IsVisible() ? 1 : 0);
    }
    DebugVar2(0, u"END Cast::Dump");
    DebugFlush();
}
