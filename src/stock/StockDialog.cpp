#include "stock/StockDialog.h"

#include <utility>

#include "audio/SoundNames.h"
#include "dialogs/DialogItem.h"
#include "foundation/StringUtils.h"
#include "stock/LayoutReads.h"
#include "stock/StockLayout.h"

namespace Kv {

StockDialog::StockDialog(ConfigFile* layout, Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener)
    : CastMemberDialogResizable(layout, cast, id, attributes, listener), _layout(layout) {}

StockDialog::~StockDialog() {
    JudgeLayout();
}

bool StockDialog::PreShow() {
    JudgeLayout();
    return GetBackgroundControl() && CastMemberDialogResizable::PreShow();
}

std::u16string StockDialog::Entry(const DialogItem* input) {
    return input ? StringUtils::Trim(input->GetText()) : std::u16string();
}

void StockDialog::PlaySelectSound() {
    Kv::PlayIfRegistered(u"AU_DIALOG_SELECT");
}

void StockDialog::JudgeLayout() {
    if (auto* layout = dynamic_cast<StockLayout*>(std::exchange(_layout, nullptr).Get())) LayoutReads::Report(*layout);
}

}  // namespace Kv
