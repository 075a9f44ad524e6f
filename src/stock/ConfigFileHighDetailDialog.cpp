#include "stock/ConfigFileHighDetailDialog.h"

ConfigFileHighDetailDialog::ConfigFileHighDetailDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileHighDetailDialog", path, theme, pause) {
    Kv::LoadControl(bodyTextControl, this, u"bodytext");
    Kv::LoadControl(okButton, this, u"okbutton");
}
