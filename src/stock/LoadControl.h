#pragma once

#include <string>

class ConfigFile;
class Control;

namespace Kv {

/// `control.Load(config, section)`, followed by the report, with `config`'s debug-var flag, of the keys of the section
/// that nothing has read, and of the names in it that resolve to nothing. For a control that is loaded as its dialog is
/// built, once the dialog has read what it reads of the section; a layout reads its own with `ReadControl`.
bool LoadControl(Control& control, ConfigFile* config, const std::u16string& section);

}  // namespace Kv
