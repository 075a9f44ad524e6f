#include "stock/HighDetailDialog.h"

#include "stock/ConfigFileHighDetailDialog.h"

HighDetailDialog::HighDetailDialog(ConfigFileHighDetailDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                                   DialogListener* listener)
    : StockDialog(layout, cast, id, attributes, listener), config(layout) {
    SetName(u"HighDetailDialog");

    config->bodyTextControl.AddTo(this);
    config->bodyTextControl.combine = true;

    config->okButton.Load(config, u"okbutton");
    config->okButton.AddTo(this, kConfirm, kConfirm);
}
