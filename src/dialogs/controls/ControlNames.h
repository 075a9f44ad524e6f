#pragma once

#include <string>
#include <string_view>

#include "dialogs/controls/Control.h"
#include "foundation/Section.h"

class Debug;

/// What the log says of a control's section beside its unread keys: the names in it that resolve to nothing.
namespace Kv {

/// The keys of a control's section that name the sounds of the mouse, and the fields that `Control::Load` reads them
/// into.
struct MouseSound {
    std::u16string_view key;
    std::u16string Control::*field;
};
inline constexpr MouseSound kMouseSounds[] = {
    {u"MouseClickSound", &Control::clickSound},
    {u"MouseOverSound", &Control::overSound},
    {u"MouseDownSound", &Control::downSound},
    {u"MouseUpSound", &Control::upSound},
};

/// The value of an animation's "sound" that plays nothing.
inline constexpr char16_t kNoSound[] = u"none";
/// The section of the theme that gives every label its look.
inline constexpr char16_t kThemeLabels[] = u"controllabel";

/// While `by`'s debug-var flag is on, reports, as `ReportUnknownSound` does, the sounds that `control`'s section
/// names: the four of the mouse, and an animation's own. For a label, it also reports the keys of the theme's label
/// defaults that no label has read. Call it as the control is added to a dialog, not while a layout is read: the
/// game's configurations may register their sounds in between.
void ReportUnknownNames(const Debug& by, const Control& control, const Section& section);

}  // namespace Kv
