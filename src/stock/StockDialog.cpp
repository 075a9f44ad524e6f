#include "stock/StockDialog.h"

#include "audio/Sound.h"
#include "dialogs/DialogItem.h"
#include "dialogs/controls/ControlBackground.h"
#include "foundation/StringUtils.h"

namespace Kv {

bool StockDialog::PreShow() {
    return GetBackgroundControl() && CastMemberDialogResizable::PreShow();
}

std::u16string StockDialog::Entry(const DialogItem* input) {
    return input ? StringUtils::Trim(input->GetText()) : std::u16string();
}

void StockDialog::PlaySelectSound() {
    Sound::Play(u"AU_DIALOG_SELECT");
}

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
