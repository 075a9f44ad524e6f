#include "stock/ConfigFileTellAFriendDialog.h"

#include "stock/LayoutReads.h"

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFileFormDialog(u"ConfigFileTellAFriendDialog", path, theme, pause, /*optional=*/true) {
    // The dialog reads how both its labels are justified, each time it is built.
    Kv::LayoutReads::Open(*this, u"info").Knows(u"justify");
    ReadTitleAndRefusal();
    toText = ReadText(u"to");
    fromText = ReadText(u"from");
}
