/*
 * Builds a login form from the adders of `FormDialog` and adds a third text that stays empty until
 * there is an error to show. `CheckLoginInfo` reads both entries through the virtual getters and,
 * if either fails, fills that text through `ShowLoginError`. The items are held weakly.
 */
#include "stock/LoginDialog.h"

#include <algorithm>

#include "dialogs/DialogItem.h"
#include "dialogs/TextFonts.h"
#include "foundation/Ascii.h"
#include "stock/ConfigFileLoginDialog.h"
#include "stock/LayoutReads.h"

namespace {

constexpr size_t kShortestName = 3;
constexpr size_t kLongestName = 10;
constexpr size_t kShortestPassword = 3;
constexpr char16_t kPasswordMask = u'*';

bool IsUserName(const std::u16string& name) {
    return name.size() >= kShortestName && name.size() <= kLongestName &&
           std::ranges::all_of(name, Kv::Ascii::IsLetterOrDigit);
}

}  // namespace

LoginDialog::LoginDialog(ConfigFileLoginDialog* layout, Cast* cast, int id, DialogListener* listener)
    : FormDialog(layout, cast, id, listener) {
    Kv::LayoutReads::OwnFile(*this);
    LoginDialog::SetupDialog(layout);
}

void LoginDialog::SetupDialog(ConfigFileLoginDialog* layout) {
    SetName(u"LoginDialog");
    config = layout;

    userNameInput = AddFirstInput(*config);
    passwordInput = AddSecondInput(*config, kPasswordMask);
    bodyLabel = AddTitleLine(*config);
    userNameLabel = AddFirstLabel(*config, config->userNameText, config->bodyJustify);
    passwordLabel = AddSecondLabel(*config, config->passwordText, config->bodyJustify);

    const Kv::TextFonts::Adding message(*this, Kv::LayoutReads::FontFrom(*config, config->info3Font));
    messageLabel = AddText(u"", config->info3Pos.x, config->info3Pos.y, 0, config->info3Color, config->info3Font,
                           config->bodyJustify, config->info3Width);
    // This text starts without words and does not go through `Inscribe`, so its shadow is set
    // here, provided that the item exists.
    if (messageLabel) messageLabel->SetShadowDepth(LabelShadowDepth(*config));
}

bool LoginDialog::CheckLoginInfo() {
    // The lengths are counted after trimming: " ab " counts as 2 characters and fails, while "ab1"
    // with the password "xyz" passes.
    if (IsUserName(GetUsername()) && GetPassword().size() >= kShortestPassword) return true;

    // The qualified call runs this class's version even where a derived class overrides it.
    LoginDialog::ShowLoginError(u"");
    return false;
}

void LoginDialog::ShowLoginError(const std::u16string& message) {
    if (messageLabel) messageLabel->SetText(message.empty() ? config->notValidText : message);
}

std::u16string LoginDialog::GetUsername() {
    return Entry(userNameInput);
}

std::u16string LoginDialog::GetPassword() {
    return Entry(passwordInput);
}
