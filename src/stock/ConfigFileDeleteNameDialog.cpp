#include "stock/ConfigFileDeleteNameDialog.h"

namespace {

constexpr std::u16string_view kNameKeys[] = {u"beforename", u"aftername"};

}  // namespace

ConfigFileDeleteNameDialog::ConfigFileDeleteNameDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileDeleteNameDialog", path, theme, pause) {
    ReadControl(bodyTextControl, u"bodytext");
    bodyTextControl.combine = true;
    ReadControl(deleteTextControl, u"deletetext");
    deleteTextControl.combine = true;
    ReadControl(yesButton, u"yesbutton");
    ReadControl(noButton, u"nobutton");

    beforeName = Value(u"deletetext2", u"beforename", u"Delete ").Text();
    afterName = Value(u"deletetext2", u"aftername", u"?").Text();

    ReportUnknownKeys(u"deletetext2", {kNameKeys});
}
