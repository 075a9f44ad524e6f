/*
 * Builds a notice from two controls that belong to the layout.
 */
#include "stock/HighDetailDialog.h"

#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/LayoutReads.h"
#include "stock/LoadControl.h"

HighDetailDialog::HighDetailDialog(ConfigFileHighDetailDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                                   DialogListener* listener)
    : StockDialog(layout, cast, id, attributes, listener), config(layout) {
    Kv::LayoutReads::OwnFile(*this);
    SetName(u"HighDetailDialog");

    config->bodyTextControl.AddTo(this);
    config->bodyTextControl.combine = true;

    // The button's section is read here, so this has to come before `AddTo`, which would otherwise
    // add a button that has not been loaded.
    Kv::LoadControl(*this, config->okButton, config, u"okbutton");
    config->okButton.AddTo(this, kConfirm, kConfirm);
}
