#include "stock/ConfigFileTellAFriendDialog.h"

namespace {

constexpr std::u16string_view kMailTextKeys[] = {u"to", u"from"};
/// The dialog reads how both its labels are justified.
constexpr std::u16string_view kJustifyKey[] = {u"justify"};

}  // namespace

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFileFormDialog(u"ConfigFileTellAFriendDialog", path, theme, pause, /*optional=*/true) {
    ReadTitleAndRefusal();
    toText = ReadText(u"to");
    fromText = ReadText(u"from");

    ReportUnknownKeys(u"info", {kLabelKeys, kJustifyKey, ConfigFile::kFontKeys});
    ReportUnknownKeys(u"text", {kTitleAndRefusalKeys, kMailTextKeys});
}
