#include "stock/ConfigFileHighDetailDialog.h"

ConfigFileHighDetailDialog::ConfigFileHighDetailDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileHighDetailDialog", path, theme, pause) {
    bodyTextControl.Load(this, u"bodytext");
    okButton.Load(this, u"okbutton");
}
