#include "stock/ConfigFileTellAFriendDialog.h"

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& path, ConfigFile* theme, bool yield)
    : ConfigFileFormDialog(path, theme, yield, /*optional=*/true, u"ConfigFileTellAFriendDialog"),
      toText(ReadText(u"to")),
      fromText(ReadText(u"from")) {}
