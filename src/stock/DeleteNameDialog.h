#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/StockDialog.h"

class ConfigFileDeleteNameDialog;

/// Asks whether a player is to be deleted, and leaves the deed to its listener: yes is reported as the item `kConfirm`
/// and no as `kCancel`.
class KORVANE_API DeleteNameDialog : public Kv::StockDialog {
public:
    DeleteNameDialog(ConfigFileDeleteNameDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                     const std::u16string& name, DialogListener* listener);

protected:
    ConfigFileDeleteNameDialog* config;
};
