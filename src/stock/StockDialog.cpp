#include "stock/StockDialog.h"

#include <utility>

#include "audio/Sound.h"
#include "dialogs/DialogItem.h"
#include "foundation/Misses.h"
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
    Sound::Play(u"AU_DIALOG_SELECT");
}

void StockDialog::JudgeLayout() {
    ConfigFile* layout = std::exchange(_layout, nullptr).Get();
    if (!layout) return;

    // Every reader of the layout has had its turn, and the game may still read sections of its own.
    if (_ownsLayoutFile) ReportUnreadSectionsWhenGone(*layout, *layout);
    if (auto* stock = dynamic_cast<StockLayout*>(layout)) LayoutReads::Report(*stock);
}

}  // namespace Kv
