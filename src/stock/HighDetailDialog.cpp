#include "stock/HighDetailDialog.h"

#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/LoadControl.h"

HighDetailDialog::HighDetailDialog(ConfigFileHighDetailDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                                   DialogListener* listener)
    : StockDialog(layout, cast, id, attributes, listener), config(layout) {
    OwnsLayoutFile();
    SetName(u"HighDetailDialog");

    config->bodyTextControl.AddTo(this);
    config->bodyTextControl.combine = true;

    Kv::LoadControl(config->okButton, config, u"okbutton");
    config->okButton.AddTo(this, kConfirm, kConfirm);
}
