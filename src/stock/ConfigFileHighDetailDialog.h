#pragma once

#include <string>

#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlTextBox.h"
#include "foundation/Api.h"
#include "stock/StockLayout.h"

/// The layout of `HighDetailDialog`: cfg/dhighdetail.cfg. Its section [dialog] gives the frame.
class KORVANE_API ConfigFileHighDetailDialog : public Kv::StockLayout {
public:
    ConfigFileHighDetailDialog(const std::u16string& path, ConfigFile* theme, bool pause);

    ControlTextBox bodyTextControl;  ///< [bodytext]
    ControlButton okButton;          ///< [okbutton]
};
