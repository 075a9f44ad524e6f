#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/ConfigFileFormDialog.h"

/// The layout of `LoginDialog`: cfg/dlogin.cfg. The first input is the user name's, and the second the password's.
class KORVANE_API ConfigFileLoginDialog : public Kv::ConfigFileFormDialog {
public:
    ConfigFileLoginDialog(const std::u16string& path, ConfigFile* theme, bool pause);

    // [info3]: the message line
    Font* info3Font = nullptr;
    KvPoint info3Pos;
    int info3Width = 0;
    Color info3Color;
    Color info3ShadowColor;  ///< For the game.

    std::u16string userNameText;  ///< [text] "username"
    std::u16string passwordText;  ///< [text] "password"
};
