/*
 * Carries the origin of a font from the control that read it to the dialog item made from that
 * control. ReadFont stores the origin in the control, an Adding object lays it ready in the
 * dialog, and Take picks it up.
 */
#include "dialogs/TextFonts.h"

#include <utility>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/controls/ControlLabel.h"
#include "dialogs/controls/ControlListBox.h"
#include "foundation/Section.h"

namespace Kv {

bool TextFonts::ReadFont(const Section& section, ControlLabel& label) {
    return section.ReadFont(label.font, label._fontFrom);
}

bool TextFonts::ReadFont(const Section& section, ControlListBox& list) {
    return section.ReadFont(list.font, list._fontFrom);
}

TextFonts::Adding::Adding(CastMemberDialog& dialog, Origin fontFrom) : _dialog(&dialog) {
    dialog._nextFontFrom = std::move(fontFrom);
}

TextFonts::Adding::Adding(CastMemberDialog& dialog, const ControlLabel& label) : Adding(dialog, label._fontFrom) {}

TextFonts::Adding::Adding(CastMemberDialog& dialog, const ControlListBox& list) : Adding(dialog, list._fontFrom) {}

TextFonts::Adding::~Adding() {
    // Of a dialog that made no item, as it makes none for an empty text box.
    if (_dialog) _dialog->_nextFontFrom = {};
}

Origin TextFonts::Take(CastMemberDialog& dialog) {
    // Empties the slot as it reads it, so a second Take within the same Adding gets an empty
    // origin.
    return std::exchange(dialog._nextFontFrom, {});
}

}  // namespace Kv
