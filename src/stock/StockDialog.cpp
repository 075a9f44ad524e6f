#include "stock/StockDialog.h"

#include "audio/Sound.h"
#include "dialogs/DialogItem.h"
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

}  // namespace Kv
