#pragma once

#include <string>

#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlLabel.h"
#include "dialogs/controls/ControlTextBox.h"
#include "foundation/Api.h"
#include "stock/StockLayout.h"

/// `cfg/ddelname.cfg`: the controls that each `DeleteNameDialog` adds to itself.
class KORVANE_API ConfigFileDeleteNameDialog : public Kv::StockLayout {
public:
    ConfigFileDeleteNameDialog(const std::u16string& path, ConfigFile* theme, bool pause);

    ControlTextBox bodyTextControl;
    ControlLabel deleteTextControl;  ///< Shows `beforeName`, the player's name and `afterName`.
    ControlButton yesButton;
    ControlButton noButton;
    std::u16string beforeName;
    std::u16string afterName;
};
