#include "stock/StockDialog.h"

#include <utility>

#include "audio/SoundNames.h"
#include "dialogs/DialogItem.h"
#include "foundation/Misses.h"
#include "foundation/StringUtils.h"
#include "stock/LayoutReads.h"
#include "stock/StockLayout.h"

namespace Kv {

StockDialog::StockDialog(ConfigFile* layout, Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener)
    : CastMemberDialogResizable(layout, cast, id, attributes, listener), _layout(layout) {
    // The registries are what they will be as the dialog is built.
    if (auto* stock = dynamic_cast<StockLayout*>(layout)) LayoutReads::ReportNames(*stock);
}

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
    ConfigFile* layout = std::exchange(_layout, nullptr).Get();
    // Every reader of the layout has had its turn, and the game may still read sections of its own.
    if (layout && _ownsLayoutFile) ReportUnreadSectionsWhenGone(*layout, *layout);
    // Only the sections' own keys are looked at, so this is safe as the application ends too, when the theme that a
    // layout falls back on may be gone.
    if (auto* stock = dynamic_cast<StockLayout*>(layout)) LayoutReads::ReportKeys(*stock);
    for (const auto& [config, section] : std::exchange(_loadedSections, {})) {
        if (config) ReportUnreadKeys(*config, Section(*config, section));
    }
}

}  // namespace Kv
