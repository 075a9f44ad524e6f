#include "stock/ConfigFileHighDetailDialog.h"

ConfigFileHighDetailDialog::ConfigFileHighDetailDialog(const std::u16string& path, ConfigFile* theme, bool yield)
    : ConfigFile(path, theme, yield) {
    _typeLabel = u"ConfigFileHighDetailDialog";
    bodyTextControl.Load(this, u"bodytext");
    okButton.Load(this, u"okbutton");
}
