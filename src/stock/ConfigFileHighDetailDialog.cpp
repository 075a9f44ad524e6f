#include "stock/ConfigFileHighDetailDialog.h"

ConfigFileHighDetailDialog::ConfigFileHighDetailDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileHighDetailDialog", path, theme, pause) {
    ReadControl(bodyTextControl, u"bodytext");
    ReadControl(okButton, u"okbutton");
}
