/*
 * Builds a form with two inputs, one for the sender and one for the friend, and checks the
 * friend's address on request. SetupDialog stores the items, GetFrom and GetTo read the inputs
 * through Entry, and CheckEMail reports a bad address by replacing the text of the friend's label.
 */
#include "stock/TellAFriendDialog.h"

#include "dialogs/DialogItem.h"
#include "foundation/Section.h"
#include "stock/ConfigFileTellAFriendDialog.h"

namespace {

constexpr int kDefaultLabelJustify = 1;

bool LooksLikeAnAddress(const std::u16string& text) {
    return text.find(u'@', 1) != std::u16string::npos && text.find(u'.') != std::u16string::npos;
}

}  // namespace

TellAFriendDialog::TellAFriendDialog(ConfigFileTellAFriendDialog* layout, Cast* cast, int id, DialogListener* listener)
    : FormDialog(layout, cast, id, listener) {
    TellAFriendDialog::SetupDialog(layout);
}

void TellAFriendDialog::SetupDialog(ConfigFileTellAFriendDialog* layout) {
    SetName(u"TellAFriendDialog");
    config = layout;

    fromInput = AddFirstInput(*config);
    toInput = AddSecondInput(*config, 0);
    bodyLabel = AddTitleLine(*config);

    const int justify = Kv::Section(*config, u"info").Int(u"justify", kDefaultLabelJustify);
    fromLabel = AddFirstLabel(*config, config->fromText, justify);
    toLabel = AddSecondLabel(*config, config->toText, justify);
}

bool TellAFriendDialog::CheckEMail() {
    if (LooksLikeAnAddress(GetTo())) return true;

    if (toLabel) toLabel->SetText(config->notValidText);
    return false;
}

std::u16string TellAFriendDialog::GetFrom() {
    return Entry(fromInput);
}

std::u16string TellAFriendDialog::GetTo() {
    return Entry(toInput);
}
