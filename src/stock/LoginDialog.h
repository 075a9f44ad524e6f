#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/FormDialog.h"

class ConfigFileLoginDialog;

/// Asks for a user name and a masked password. The game opens it, and acts on its buttons; the dialog sends nothing.
class KORVANE_API LoginDialog : public Kv::FormDialog {
public:
    /// `layout` must outlive the dialog. Lay it out with `Init(layout, u"dialog")`.
    LoginDialog(ConfigFileLoginDialog* layout, Cast* cast, int id, DialogListener* listener);

    /// Adds the items. The constructor calls it.
    virtual void SetupDialog(ConfigFileLoginDialog* layout);

    /// Whether the user name is 3 to 10 ASCII letters and digits, and the password at least 3 characters. If not, the
    /// message line says so.
    virtual bool CheckLoginInfo();
    /// Puts `message` in the message line; an empty one stands for the layout's "notvalid".
    virtual void ShowLoginError(const std::u16string& message);
    /// Both are trimmed.
    virtual std::u16string GetUsername();
    virtual std::u16string GetPassword();

protected:
    ConfigFileLoginDialog* config = nullptr;
    Kv::Weak<DialogItem> userNameInput;
    Kv::Weak<DialogItem> passwordInput;
    Kv::Weak<DialogItem> bodyLabel;
    Kv::Weak<DialogItem> userNameLabel;
    Kv::Weak<DialogItem> passwordLabel;
    Kv::Weak<DialogItem> messageLabel;
};
