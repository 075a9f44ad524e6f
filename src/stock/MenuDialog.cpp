/*
 * Arranges a menu's controls in a centred column or in a row along the bottom edge, in the order
 * of the control list.
 */
#include "stock/MenuDialog.h"

#include "dialogs/controls/Control.h"

namespace {

bool IsArranged(const Control& control) {
    // Relies on the order of the `ControlKind` values: a kind inserted between these two is
    // arranged as well.
    return control.kind >= ControlKind::Button && control.kind <= ControlKind::RadioSet;
}

}  // namespace

MenuDialog::MenuDialog(ConfigFile* layout, Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogResizable(layout, cast, id, nullptr, listener) {}

int MenuDialog::RepositionControls(int top, int width) {
    const int columnMiddle = (width - _marginRight - _marginLeft) / 2 + _marginLeft + _xOffset;
    int rowEnd = width + _extraWidth / 2 - _marginLeft;
    int below = top + _extraHeight / 2;

    for (const std::unique_ptr<Control>& control : _controls) {
        if (!IsArranged(*control)) continue;

        const Dimension size(control->GetW(), control->GetH());
        KvPoint place(columnMiddle - size.w / 2, below);
        if (_orientation != kVertical) {
            // The row fills from right to left, so the first control ends up rightmost. From a
            // `rowEnd` of 380, with a spacing of 10, two controls 100 wide start at 270 and 160.
            rowEnd -= size.w + _buttonSpacing;
            place = KvPoint(rowEnd, GetH() - _marginBottom - size.h);
        }
        control->Move(place.x, place.y);
        below = place.y + size.h + _buttonSpacing;
    }
    return below;
}
