/*
 * The first function adds the layout step and leaves the rest to the second, which judges success
 * by the dialog's state after showing, through a weak pointer.
 */
#include "stock/OnTop.h"

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/controls/ControlBackground.h"
#include "foundation/Weak.h"

namespace Kv {

bool OpenOnTop(CastMemberDialogResizable& dialog, ConfigFile* layout) {
    dialog.Init(layout, u"dialog");
    return ShowOnTop(dialog);
}

bool ShowOnTop(CastMemberDialogResizable& dialog) {
    const ControlBackground* background = dialog.GetBackgroundControl();
    if (!background) return false;

    // Whoever hears of the attachment may delete the dialog.
    const Weak<CastMemberDialogResizable> shown = &dialog;
    dialog.Show(0, 0, background->position.x, background->position.y, true, 200);
    return shown && shown->IsShown();
}

}  // namespace Kv
