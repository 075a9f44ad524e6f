#include "stock/ConfigFileLoginDialog.h"

ConfigFileLoginDialog::ConfigFileLoginDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFileFormDialog(u"ConfigFileLoginDialog", path, theme, pause, /*optional=*/false) {
    // All the lines take the justification of [bodytext].
    ReadLabel(u"info3", info3Font, info3Pos, info3Width, info3Color, info3ShadowColor);
    ReadTitleAndRefusal();
    userNameText = ReadText(u"username");
    passwordText = ReadText(u"password");
}
