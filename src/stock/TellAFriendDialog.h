#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/FormDialog.h"

class ConfigFileTellAFriendDialog;

/// Asks for the player's e-mail address and a friend's. It sends nothing itself: its opener does, when the button with
/// the id 1 is reported and `CheckEMail` agrees.
class KORVANE_API TellAFriendDialog : public Kv::FormDialog {
public:
    /// `layout` must outlive the dialog. Lay it out with `Init(layout, u"dialog")`.
    TellAFriendDialog(ConfigFileTellAFriendDialog* layout, Cast* cast, int id, DialogListener* listener);

    /// Adds the items. The constructor calls it.
    virtual void SetupDialog(ConfigFileTellAFriendDialog* layout);

    /// Whether the friend's address has an "@" after its first character, and a dot anywhere. If not, the address's
    /// label says so from then on.
    virtual bool CheckEMail();
    /// Both are trimmed.
    virtual std::u16string GetFrom();
    virtual std::u16string GetTo();

protected:
    ConfigFileTellAFriendDialog* config = nullptr;
    Kv::Weak<DialogItem> fromInput;
    Kv::Weak<DialogItem> toInput;
    Kv::Weak<DialogItem> bodyLabel;
    Kv::Weak<DialogItem> fromLabel;
    Kv::Weak<DialogItem> toLabel;
};
