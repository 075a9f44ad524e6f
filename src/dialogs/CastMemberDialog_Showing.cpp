/*
 * Puts the dialog on a cast and takes it off again. `Show` clears what the last showing left, fits
 * the size to the items and has `Present` attach, place and fade in the dialog. `DetachDialog`
 * starts the closing: with a fade-out time the release waits for the cue at the end of the fade,
 * otherwise it comes at once. `_detaching` holds from then until the next `AttachDialog`, while
 * `_closing` protects the running fade-out.
 */
#include <algorithm>
#include <utility>

#include "app/AnimationManager.h"
#include "cast/Cast.h"
#include "cast/MemberEffects.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

namespace Type = Kv::ItemType;

constexpr int kTopPriority = -1;
constexpr int kLongestFade = 5000;

constexpr int kRightMargin = 20;
constexpr int kCheckBoxAllowance = 17;
constexpr int kAboveButtonRow = 17;
constexpr int kRightOfButtonRow = 15;
constexpr int kButtonGap = 7;

// Text is measured in its own font, with 17 more in width if an image goes with it. An item
// without text or font counts with its frame, and input and list boxes with their box.
Dimension ExtentOf(const DialogItem& item) {
    if (item.GetType() == Type::TextInput || item.GetType() == Type::ListBox) return item.GetBoxDim();

    const std::u16string text = item.GetText();
    if (text.empty() || !item.GetFont()) return {item.GetFrameWidth(), item.GetFrameHeight()};

    const Dimension size = item.GetFont()->TextDim(text);
    return {size.w + (item.GetImage() ? kCheckBoxAllowance : 0), size.h};
}

/// The room that the items take. The first button stands for the row that all of them will be in.
Dimension SizeAround(const Kv::DialogItemList& items) {
    Dimension size;
    bool hasButtonRow = false;
    for (const DialogItem* item : items) {
        Dimension extent = ExtentOf(*item);
        if (item->GetType() == Type::Button && !std::exchange(hasButtonRow, true)) {
            // The row is added to the height reached so far: items down to 100 and a first button
            // 24 high give 100 + 24 + 17 = 141. Its extent is then cleared so that it is not
            // counted twice. A later item adds height only if it reaches below 141.
            size.h += extent.h + kAboveButtonRow;
            extent = {};
        }
        size = {std::max(size.w, item->GetX() + extent.w), std::max(size.h, item->GetY() + extent.h)};
    }
    return size;
}

/// Lines the buttons up on the bottom edge, from the right, and widens `size` to hold two of them.
void PlaceButtonRow(const Kv::DialogItemList& items, Dimension& size) {
    const DialogItem* previous = nullptr;
    for (DialogItem* item : items) {
        if (item->GetType() != Type::Button) continue;

        const int width = item->GetFrameWidth();
        size.w = std::max(size.w, 2 * width + 3 * kButtonGap);
        if (previous) {
            item->Move(previous->GetX() - width - kButtonGap, previous->GetY());
        } else {
            // In a width of 300, buttons 80 wide start at 300 - 80 - 15 = 205, and the next goes
            // to 205 - 80 - 7 = 118.
            item->Move(size.w - width - kRightOfButtonRow, size.h - item->GetFrameHeight());
        }
        previous = item;
    }
}

/// What is too large for the room sticks out at its start.
int Centered(int size, int room, int offset) {
    // A size of 300 in a room of 800 with an offset of 400 gives 650, which is cut to 500. A size
    // of 900 gives 0 and then -100, so the limit at the far edge has to be applied last.
    return std::min(std::max((room - size) / 2 + offset, 0), room - size);
}

}  // namespace

// Showing

void CastMemberDialog::Show(int stockButtons, int timeOut, int x, int y, bool onTop) {
    if (_shown || !PreShow()) return;

    _timeOut = timeOut;
    // Added before measuring, so that the size includes their row.
    AddStockButtons(stockButtons);

    Dimension size = SizeAround(*_items);
    // The limit applies before the margin, so the width may exceed `kMaxWidth` by 20. The button
    // row comes next because it needs the final height and may still widen the dialog.
    size = {std::min(size.w, kMaxWidth) + kRightMargin, std::min(size.h, kMaxHeight)};
    PlaceButtonRow(*_items, size);
    SetDimensions(size.w, size.h);

    PrepareCanvas(size.w, size.h);
    Present(x, y, onTop, false);
}

bool CastMemberDialog::PreShow() {
    if (!_cast) return false;

    const Kv::Weak<CastMemberDialog> self = this;
    // Takes the dialog off whatever showing is left. Listeners may hear of it and delete the
    // dialog, hence the test below.
    _cast->ReleaseDialog(this, true);
    if (!self) return false;

    // The states of the last showing may have run to their end.
    if (_detaching) ResetScript();
    if (_items->roles.pressed) DrawPressed(*std::exchange(_items->roles.pressed, nullptr), false);
    // `FinishClosing` sets the working time to 0; the setting survives it and is restored for this
    // showing.
    _fades.outTime = _fades.outTimeSetting;
    _modeless = _savedModeless;
    _alpha = kOpaque;
    _effects->fade = {};
    _closing = false;
    AllowInput(true);
    return true;
}

void CastMemberDialog::AddStockButtons(int stockButtons) {
    auto& roles = _items->roles;
    // Either role being filled means that an earlier showing added the buttons, and they are not
    // added twice.
    if (stockButtons == kNoStockButtons || roles.okButton || roles.cancelButton) return;

    if (stockButtons == kOkButtonOnly) {
        // The only button fills the cancel role and becomes the Esc item, but still carries
        // `kConfirm`.
        roles.cancelButton = AddButton(_okButtonImage, -1, -1, kConfirm, kConfirm);
        if (roles.cancelButton) SetEscKeyItem(roles.cancelButton);
    } else {
        roles.cancelButton = AddButton(_cancelButtonImage, -1, -1, kCancel, kCancel);
        roles.okButton = AddButton(_okButtonImage, -1, -1, kConfirm, kConfirm);
    }
}

bool CastMemberDialog::AttachDialog(bool onTop) {
    if (!_cast) return false;

    _detaching = false;
    // `Present` may move the dialog to another cast afterwards, and closing has to release it from
    // the one that attached it.
    _attachedTo = _cast;
    return _cast->AttachDialog(this, _modeless, onTop);
}

void CastMemberDialog::Present(int x, int y, bool onTop, bool keepPlace) {
    // Also when the cast refuses the dialog: it then glides while nobody sees it.
    _moveOnShow.due = true;
    const Kv::Weak<CastMemberDialog> self = this;
    // Ends here if the cast refused, or if someone deleted or closed the dialog while it was being
    // attached.
    if (!AttachDialog(onTop) || !self || _detaching) return;

    if (onTop) _priority = kTopPriority;
    Cast* current = _animationManager ? _animationManager->GetCast() : nullptr;
    SetCast(current ? current : _cast.Get());

    // Both coordinates must be `kCentered` to centre the dialog; with only one of them, the pair
    // is taken as a position.
    if (x != kCentered || y != kCentered) {
        Move(x, y, true);
    } else if (!keepPlace) {
        Center();
    }
    if (!self) return;

    _shown = true;
    // A fade-in has to start from nothing, or the dialog would flash up at full strength first.
    SetAlpha(_fades.inTime > 0 ? 0 : kOpaque);
    if (self && _fades.inTime > 0) FadeIn(_fades.inAlpha, _fades.inTime, nullptr);
    if (self) CastMember::Show();
}

void CastMemberDialog::Center() {
    if (!_animationManager) return;

    int x = Centered(GetW(), _animationManager->GetW(), _centerOffset.x);
    int y = Centered(GetH(), _animationManager->GetH(), _centerOffset.y);
    if (SDL_VideoWrapper::IsWideScreen()) {
        x -= SDL_VideoWrapper::GetOffsetX();
        y -= SDL_VideoWrapper::GetOffsetY();
    }
    Move(x, y, true);
}

void CastMemberDialog::SetCenterOffset(int x, int y) {
    _centerOffset.Set(x, y);
}

void CastMemberDialog::InitMoveToOnShow(const KvPoint& offset, int ms) {
    _moveOnShow.offset = offset;
    _moveOnShow.time = std::max(ms, 1);
}

void CastMemberDialog::SetPriority(int priority, bool /*force*/) {
    // Nothing goes below -1, the value that `Present` gives a dialog on top.
    CastMember::SetPriority(std::max(priority, kTopPriority), true);
    Repaint();
}

void CastMemberDialog::MoveEnded() {
    ForceOnScreen(true);
    CastMember::MoveEnded();
}

// Closing

void CastMemberDialog::DetachDialog() {
    // A second call during the closing does nothing, so the fade is not started again.
    if (std::exchange(_detaching, true)) return;

    AllowInput(false);
    _savedModeless = _modeless;
    StopFlash();
    HideItemTooltips();
    Repaint();

    if (_fades.outTime > 0) {
        FadeOut(0, _fades.outTime, this);
        // Set only after the call, because `FadeOut` refuses to start while `_closing` is true.
        _closing = true;
    } else if (_attachedTo) {
        _attachedTo->ReleaseDialog(this, true);
    }
}

void CastMemberDialog::Cue(CastMember* /*member*/, int code, int /*value*/) {
    // Other fades may end here too; only one that leaves the dialog invisible completes the
    // closing.
    if (code == Cue::FadeDone && GetAlpha() == 0) FinishClosing();
}

void CastMemberDialog::FinishClosing() {
    const Kv::Weak<CastMemberDialog> self = this;
    _fades.outTime = 0;
    _detaching = true;
    if (_attachedTo) _attachedTo->ReleaseDialog(this, true);
    // A listener may have shown the dialog anew.
    if (self && _detaching) SetCast(nullptr);
}

void CastMemberDialog::Detach() {
    // The listener is taken out before the call, so it hears of one detachment only, even if it
    // causes another.
    TellBoth(std::exchange(_listener, nullptr), [id = GetID()](DialogListener& side) { side.DialogDetached(id); });
}

void CastMemberDialog::SetCast(Cast* cast) {
    if (!cast) Withdraw();
    CastMember::SetCast(cast);
}

void CastMemberDialog::RemovedFromCast() {
    if (!_cast) Withdraw();
    CastMember::RemovedFromCast();
}

// Off its cast a dialog gets no frames in which to close, and would keep the input from everything else for good.
void CastMemberDialog::Withdraw() {
    if (_attachedTo) _attachedTo->ReleaseDialog(this, false);
    StopFlash();
    HideItemTooltips();
    _shown = _closing = false;
    _detaching = true;
}

void CastMemberDialog::HideItemTooltips() {
    for (DialogItem* item : *_items) item->HideTooltip();
}

// Fades

void CastMemberDialog::InitFade(int fadeInTime, int fadeOutTime, int fadeInAlpha) {
    SetFadeInTime(fadeInTime);
    SetFadeOutTime(fadeOutTime);
    _fades.inAlpha = fadeInAlpha;
}

void CastMemberDialog::SetFadeInTime(int ms) {
    _fades.inTime = std::min(ms, kLongestFade);
}

void CastMemberDialog::SetFadeOutTime(int ms) {
    // Two copies: the first is used up by a closing, the second refills it in `PreShow`.
    _fades.outTime = _fades.outTimeSetting = std::min(ms, kLongestFade);
}

void CastMemberDialog::FadeIn(int target, uint32_t ms, CueListener* listener) {
    // Like the three methods below, this is ignored during the closing, so that no other fade
    // takes the place of the one whose cue leads to `FinishClosing`.
    if (!_closing) CastMember::FadeIn(target, ms, listener);
}

void CastMemberDialog::FadeOut(int target, uint32_t ms, CueListener* listener) {
    if (!_closing) CastMember::FadeOut(target, ms, listener);
}

void CastMemberDialog::FadeShow(int target, uint32_t ms, CueListener* listener) {
    if (!_closing) CastMember::FadeShow(target, ms, listener);
}

void CastMemberDialog::FadeHide(uint32_t ms, CueListener* listener) {
    if (!_closing) CastMember::FadeHide(ms, listener);
}
