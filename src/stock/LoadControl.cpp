/*
 * Loads a control, then reports its unresolved names and hands its section to the dialog for
 * judging, whatever `Load` returned; `config` must not be null.
 */
#include "stock/LoadControl.h"

#include "dialogs/controls/Control.h"
#include "dialogs/controls/ControlNames.h"
#include "stock/LayoutReads.h"

namespace Kv {

bool LoadControl(StockDialog& dialog, Control& control, ConfigFile* config, const std::u16string& section) {
    const bool loaded = control.Load(config, section);
    ReportUnknownNames(*config, control, Section(*config, section));
    LayoutReads::JudgeWithLayout(dialog, *config, section);
    return loaded;
}

}  // namespace Kv
