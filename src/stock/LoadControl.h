#pragma once

#include <string>

class ConfigFile;
class Control;

namespace Kv {

class StockDialog;

/// `control.Load(config, section)`, for a control that `dialog` loads itself as it is built. What resolves to nothing
/// in the section, such as a sound that no registry holds, is named at once, with `config`'s debug-var flag; the keys
/// that nothing has read are judged with the dialog's layout, once what the game's class derived from the dialog reads
/// has been read too.
bool LoadControl(StockDialog& dialog, Control& control, ConfigFile* config, const std::u16string& section);

}  // namespace Kv
