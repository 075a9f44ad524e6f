#include "stock/ConfigFileDeleteNameDialog.h"

namespace {

constexpr std::u16string_view kNameKeys[] = {u"beforename", u"aftername"};

}  // namespace

ConfigFileDeleteNameDialog::ConfigFileDeleteNameDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileDeleteNameDialog", path, theme, pause) {
    Kv::LoadControl(bodyTextControl, this, u"bodytext");
    bodyTextControl.combine = true;
    Kv::LoadControl(deleteTextControl, this, u"deletetext");
    deleteTextControl.combine = true;
    Kv::LoadControl(yesButton, this, u"yesbutton");
    Kv::LoadControl(noButton, this, u"nobutton");

    beforeName = Value(u"deletetext2", u"beforename", u"Delete ").Text();
    afterName = Value(u"deletetext2", u"aftername", u"?").Text();

    ReportUnknownKeys(u"deletetext2", {kNameKeys});
}
