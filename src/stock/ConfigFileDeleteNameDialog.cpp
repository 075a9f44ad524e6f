#include "stock/ConfigFileDeleteNameDialog.h"

ConfigFileDeleteNameDialog::ConfigFileDeleteNameDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileDeleteNameDialog", path, theme, pause) {
    bodyTextControl.Load(this, u"bodytext");
    bodyTextControl.combine = true;
    deleteTextControl.Load(this, u"deletetext");
    deleteTextControl.combine = true;
    yesButton.Load(this, u"yesbutton");
    noButton.Load(this, u"nobutton");

    beforeName = Value(u"deletetext2", u"beforename", u"Delete ").Text();
    afterName = Value(u"deletetext2", u"aftername", u"?").Text();
}
