#include "stock/LoadControl.h"

#include "dialogs/controls/Control.h"
#include "dialogs/controls/ControlNames.h"
#include "foundation/Misses.h"

namespace Kv {

bool LoadControl(Control& control, ConfigFile* config, const std::u16string& section) {
    const bool loaded = control.Load(config, section);
    const Section keys(*config, section);
    ReportUnreadKeys(*config, keys);
    ReportUnknownNames(*config, control, keys);
    return loaded;
}

}  // namespace Kv
