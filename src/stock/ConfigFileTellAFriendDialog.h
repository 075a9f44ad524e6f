#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/ConfigFileFormDialog.h"

/// The layout of `TellAFriendDialog`: cfg/dtellfriend.cfg, which may be missing. The first input is the sender's, and
/// the second the recipient's. The section [confirmation] lays out the dialog that follows a mail.
class KORVANE_API ConfigFileTellAFriendDialog : public Kv::ConfigFileFormDialog {
public:
    ConfigFileTellAFriendDialog(const std::u16string& path, ConfigFile* theme, bool pause);

    std::u16string toText;    ///< [text] "to"
    std::u16string fromText;  ///< [text] "from"
};
