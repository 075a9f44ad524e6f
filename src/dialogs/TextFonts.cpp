#include "dialogs/TextFonts.h"

#include <utility>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/controls/ControlLabel.h"
#include "foundation/Section.h"

namespace Kv {

void TextFonts::Read(ControlLabel& label, const Section& section) {
    label._fontFrom = label.font ? Origin{} : section.Name(u"font").origin;
}

const Origin& TextFonts::Expected(const CastMemberDialog& dialog) {
    return dialog._fontsFrom;
}

TextFonts::Adding::Adding(CastMemberDialog& dialog, const ControlLabel& label)
    : _dialog(&dialog), _before(std::exchange(dialog._fontsFrom, label._fontFrom)) {}

TextFonts::Adding::~Adding() {
    if (_dialog) _dialog->_fontsFrom = std::move(_before);
}

}  // namespace Kv
