#include "dialogs/controls/ControlNames.h"

#include "app/Korvane.h"
#include "audio/SoundNames.h"
#include "dialogs/controls/ControlAnimation.h"
#include "dialogs/controls/ControlLabel.h"
#include "foundation/Debug.h"
#include "foundation/Misses.h"

namespace Kv {

void ReportUnknownNames(const Debug& by, const Control& control, const Section& section) {
    if (!by.GetDebugVarFlag()) return;

    for (const MouseSound& sound : kMouseSounds) ReportUnknownSound(by, section, std::u16string(sound.key));
    // By the type, not the kind: a game's class derived from a label is a label, whatever kind it passes up.
    if (dynamic_cast<const ControlAnimation*>(&control)) ReportUnknownSound(by, section, u"sound", kNoSound);
    if (!dynamic_cast<const ControlLabel*>(&control)) return;

    // Every label reads the theme's defaults as it loads, so what none of them has read by now, nothing reads.
    Korvane* app = Korvane::GetApp();
    if (ConfigFile* theme = app ? app->GetThemeConfig() : nullptr) ReportUnreadKeys(by, Section(*theme, kThemeLabels));
}

}  // namespace Kv
