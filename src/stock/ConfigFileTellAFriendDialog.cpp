#include "stock/ConfigFileTellAFriendDialog.h"

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFileFormDialog(u"ConfigFileTellAFriendDialog", path, theme, pause, /*optional=*/true) {
    ReadTitleAndRefusal();
    toText = ReadText(u"to");
    fromText = ReadText(u"from");
}
