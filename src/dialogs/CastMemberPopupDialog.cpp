/*
 * Plays the bounce over the showing of an image dialog. `Show` sets the start scale and leaves a
 * request that the next `Animate` turns into the state `Waiting`; `Growing` follows after the
 * delay and starts the growth. From there the cues lead on: the end of the growth starts the hold
 * or the settling, and the end of the hold starts the settling to a scale of 1.
 */
#include "dialogs/CastMemberPopupDialog.h"

#include <algorithm>
#include <utility>

#include "cast/MemberEffects.h"

namespace {

enum State { Waiting = 750, Growing = 751 };

constexpr int kFadeMs = 200;
constexpr int kShadowOffset = 7;
constexpr int kShadowAlpha = 64;
constexpr int kLongestHold = 1000;
constexpr int kLongestDelay = 500;
constexpr float kSmallestDrawnScale = 0.3F;
constexpr float kSameAsX = 0;

}  // namespace

CastMemberPopupDialog::CastMemberPopupDialog(Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogImage(cast, id, nullptr, listener) {
    SetName(u"CastMemberPopupDialog");
    InitFade(kFadeMs, kFadeMs, kOpaque);
    CastMember::SetDropShadow(kShadowOffset, kShadowOffset, Color::Black(), kShadowAlpha);
    _allow.dragging = true;
}

void CastMemberPopupDialog::InitScaleToOnShow(float start, float target, int growTime, int holdTime, int settleTime,
                                              int delay) {
    // A growth of 0 becomes 1 and a delay of 900 becomes 500. The hold has no lower limit, because
    // `StepBounce` takes 1 or less as no hold.
    _bounce = {.startScale = start,
               .targetScale = target,
               .growTime = std::max(growTime, 1),
               .holdTime = std::min(holdTime, kLongestHold),
               .settleTime = std::max(settleTime, 1),
               .startDelay = std::clamp(delay, 1, kLongestDelay)};
}

void CastMemberPopupDialog::Show(int stockButtons, int timeOut, int x, int y, bool onTop) {
    if (_shown) return;

    const Kv::Weak<CastMemberDialog> self = this;
    CastMemberDialogImage::Show(stockButtons, timeOut, x, y, onTop, kFadeMs);
    // The dialog may have been deleted, or not shown at all if the cast refused it.
    if (!self || !_shown) return;

    // The last showing may have closed in mid-bounce.
    _effects->scaleTo.running = false;
    _effects->timeCue = {};
    _scalePending = true;
    SetScale(_bounce.startScale, kSameAsX);
}

void CastMemberPopupDialog::Animate(uint32_t now) {
    const Kv::Weak<CastMemberDialog> self = this;
    CastMemberDialogImage::Animate(now);
    // The exchange clears the request, so the bounce starts once for each showing, on its first
    // frame.
    if (self && std::exchange(_scalePending, false)) ChangeState(Waiting);
}

void CastMemberPopupDialog::DoState(int state) {
    if (state == Waiting) {
        ChangeState(Growing, _bounce.startDelay);
    } else if (state == Growing) {
        ScaleTo(_bounce.targetScale, _bounce.growTime, this, kSameAsX);
        if (_timeOut != 0) ChangeState(kIdleState);
    } else {
        CastMemberDialogImage::DoState(state);
    }
}

void CastMemberPopupDialog::Cue(CastMember* member, int code, int value) {
    // At full size the bounce is over. Without this test the end of the settling, which is cued
    // here after a hold, would start another round.
    if (!ScaleIsFullSize()) StepBounce(code);
    CastMemberDialogImage::Cue(member, code, value);
}

void CastMemberPopupDialog::StepBounce(int cueCode) {
    if (cueCode == Cue::TimeCue) {
        ScaleTo(1, _bounce.settleTime, this, kSameAsX);
    } else if (cueCode == Cue::ScaleDone && _bounce.holdTime > 1) {
        // With a hold of 300 the settling waits for the time cue 300 ms later; with the default of
        // 0 it starts at once in the branch below.
        SetTimeCue(_bounce.holdTime);
        SetCueListener(this);
    } else if (cueCode == Cue::ScaleDone) {
        ScaleTo(1, _bounce.settleTime, nullptr, kSameAsX);
    }
}

void CastMemberPopupDialog::Paint(Canvas* target, Kv::Rectangle* clip) {
    if (_scaleX >= kSmallestDrawnScale && _scaleY >= kSmallestDrawnScale) CastMemberDialogImage::Paint(target, clip);
}
