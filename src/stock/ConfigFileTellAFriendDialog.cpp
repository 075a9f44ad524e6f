#include "stock/ConfigFileTellAFriendDialog.h"

namespace {

constexpr std::u16string_view kMailTextKeys[] = {u"to", u"from"};

}  // namespace

ConfigFileTellAFriendDialog::ConfigFileTellAFriendDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFileFormDialog(u"ConfigFileTellAFriendDialog", path, theme, pause, /*optional=*/true) {
    ReadTitleAndRefusal();
    toText = ReadText(u"to");
    fromText = ReadText(u"from");

    ReportUnknownKeys(u"text", {kTitleAndRefusalKeys, kMailTextKeys});
}
