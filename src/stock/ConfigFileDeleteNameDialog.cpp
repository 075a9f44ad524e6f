#include "stock/ConfigFileDeleteNameDialog.h"

#include "stock/LayoutReads.h"

ConfigFileDeleteNameDialog::ConfigFileDeleteNameDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileDeleteNameDialog", path, theme, pause) {
    ReadControl(bodyTextControl, u"bodytext");
    bodyTextControl.combine = true;
    ReadControl(deleteTextControl, u"deletetext");
    deleteTextControl.combine = true;
    ReadControl(yesButton, u"yesbutton");
    ReadControl(noButton, u"nobutton");

    const Kv::Section names = Kv::LayoutReads::Open(*this, u"deletetext2");
    beforeName = names.Text(u"beforename", u"Delete ");
    afterName = names.Text(u"aftername", u"?");
}
