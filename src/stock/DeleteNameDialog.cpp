/*
 * Builds a yes/no question about one player out of controls that belong to the layout object, so
 * building the dialog also writes to the layout.
 */
#include "stock/DeleteNameDialog.h"

#include "dialogs/DialogItem.h"
#include "stock/ConfigFileDeleteNameDialog.h"
#include "stock/LayoutReads.h"

DeleteNameDialog::DeleteNameDialog(ConfigFileDeleteNameDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                                   const std::u16string& name, DialogListener* listener)
    : StockDialog(layout, cast, id, attributes, listener), config(layout) {
    Kv::LayoutReads::OwnFile(*this);
    SetName(u"DeleteNameDialog");

    config->bodyTextControl.AddTo(this);
    config->bodyTextControl.combine = true;
    config->yesButton.AddTo(this, kConfirm, kConfirm);
    config->noButton.AddTo(this, kCancel, kCancel);

    ControlLabel& question = config->deleteTextControl;
    question.AddTo(this);
    // The name goes between the layout's two parts with nothing added, so blanks around it have to
    // come from those parts.
    if (DialogItem* item = question.GetItem()) item->SetText(config->beforeName + name + config->afterName);
    question.combine = true;
}
