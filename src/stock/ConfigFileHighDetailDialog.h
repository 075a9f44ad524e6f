#pragma once

#include <string>

#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlTextBox.h"
#include "foundation/ConfigFile.h"

/// The layout of `HighDetailDialog`: cfg/dhighdetail.cfg. Its section [dialog] gives the frame.
class ConfigFileHighDetailDialog : public ConfigFile {
public:
    /// `theme` is the parent, and `yield` is for a loading thread: see `pause` of `ConfigFile`.
    ConfigFileHighDetailDialog(const std::u16string& path, ConfigFile* theme, bool yield);

    ControlTextBox bodyTextControl;  ///< [bodytext]
    ControlButton okButton;          ///< [okbutton]
};
