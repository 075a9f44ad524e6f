#pragma once

#include "foundation/Api.h"
#include "stock/StockDialog.h"

class ConfigFileHighDetailDialog;

/// The notice that explains the high-detail setting: a text and an OK button.
class KORVANE_API HighDetailDialog : public Kv::StockDialog {
public:
    /// `layout` must outlive the dialog. Lay it out with `Init(layout, u"dialog")`.
    HighDetailDialog(ConfigFileHighDetailDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                     DialogListener* listener);

protected:
    ConfigFileHighDetailDialog* config;
};
