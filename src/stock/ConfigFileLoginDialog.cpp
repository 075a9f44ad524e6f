#include "stock/ConfigFileLoginDialog.h"

namespace {

constexpr std::u16string_view kLoginTextKeys[] = {u"username", u"password"};

}  // namespace

ConfigFileLoginDialog::ConfigFileLoginDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFileFormDialog(u"ConfigFileLoginDialog", path, theme, pause, /*optional=*/false) {
    ReadLabel(u"info3", info3Font, info3Pos, info3Width, info3Color, info3ShadowColor);
    ReadTitleAndRefusal();
    userNameText = ReadText(u"username");
    passwordText = ReadText(u"password");

    // All the lines take the justification of [bodytext].
    ReportUnknownKeys(u"info", {kLabelKeys, ConfigFile::kFontKeys});
    ReportUnknownKeys(u"info3", {kLabelKeys, ConfigFile::kFontKeys});
    ReportUnknownKeys(u"text", {kTitleAndRefusalKeys, kLoginTextKeys});
}
