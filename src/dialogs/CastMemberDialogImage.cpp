/*
 * Shows a dialog on a canvas made from its back image and lets the exit codes of its buttons
 * decide what a click does. Show refuses to go on without a usable image, then adds the buttons,
 * sets the size, prepares the canvas and hands over to Present. A click ends in ClickItem, which
 * either just reports it or asks ProcessDialogClosing whether the dialog may close.
 */
#include "dialogs/CastMemberDialogImage.h"

#include <algorithm>

#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

CastMemberDialogImage::CastMemberDialogImage(Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener)
    : CastMemberDialog(cast, id, attributes, listener) {
    SetName(u"DialogImage");
}

void CastMemberDialogImage::Show(int /*unused*/, int timeOut, int x, int y, bool onTop, int /*alsoUnused*/) {
    if (_shown || !PreShow()) return;
    if (!_backImage || _backImage->GetW() <= 0 || _backImage->GetH() <= 0) {
        DebugErrorAlways(-1, u"Dialog %d cannot be shown without a background image", GetID());
        return;
    }

    _timeOut = timeOut;
    AddSpecifiedButtons();
    // The dialog's own size is capped, while the canvas is still prepared at the full size of the
    // image.
    SetDimensions(std::min(_backImage->GetW(), kMaxWidth), std::min(_backImage->GetH(), kMaxHeight));
    PrepareCanvas(_backImage->GetW(), _backImage->GetH());
    Present(x, y, onTop, GetClassMemberType() == Kv::MemberType::DialogResizable);
}

void CastMemberDialogImage::AddSpecifiedButtons() {
    for (const DialogButtonSpec& spec : _buttonSpecs) {
        if (!spec.image) continue;

        DialogItem* button = AddButton(spec.image, spec.position.x, spec.position.y, spec.id, spec.exitCode);
        if (spec.exitCode == kConfirm) SetEnterKeyItem(button);
        if (spec.exitCode == kCancel) SetEscKeyItem(button);
    }
}

void CastMemberDialogImage::KeyCanvas() {
    if (_transparentColor) {
        CastMemberDialog::KeyCanvas();
    } else {
        _canvas->UseTransparency(true, false);
    }
}

void CastMemberDialogImage::UpdateBackground() {
    if (!_backImage || !_canvas) return;

    AlphaBackgroundBlitDispatcher(_backImage, _canvas.get(), 0, 0);
    AlphaBackgroundBlitDispatcher(_overlayImage, _canvas.get(), _overlayPosition.x, _overlayPosition.y);
    FlushCanvas();
}

bool CastMemberDialogImage::MouseUp(int x, int y, int button) {
    return ReleasePointer(x, y, button);
}

bool CastMemberDialogImage::ClickItem(DialogItem& item, int button) {
    // Copied now, because the item may be gone by the time the closing click is reported.
    const int itemId = item.GetID();
    DrawPressed(item, false);
    if (item.GetExit() == 0) {
        ReportClick(itemId, button, button);
        return false;
    }

    // Closing can run listener code that deletes this dialog, so members may be touched afterwards
    // only while the weak reference still holds.
    const Kv::Weak<CastMemberDialog> self = this;
    if (!ProcessDialogClosing(&item, button)) return false;
    if (self) CloseAndReportClick(itemId, button, button);
    return true;
}

bool CastMemberDialogImage::ProcessDialogClosing(DialogItem* item, int /*button*/) {
    // Without an item there is nothing to conclude, and the closing may go on.
    return !item || Conclude(item->GetExit(), item->GetID(), false);
}
