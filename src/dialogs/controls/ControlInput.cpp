/*
 * Builds on the label's text, font and colour to make a box for typing, whose size comes from
 * `size` and not from the measured text.
 */
#include "dialogs/controls/ControlInput.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/TextFonts.h"
#include "foundation/Section.h"

namespace {

constexpr int kDefaultId = 6;
constexpr char16_t kNoMask = 0;

}  // namespace

ControlInput::ControlInput() : ControlLabel(ControlKind::Input) {
    // Set before any `Load`, so it also holds for an input that is made in code.
    id = kDefaultId;
}

bool ControlInput::Load(ConfigFile* cfg, const std::u16string& section) {
    const Kv::Section keys(*cfg, section);
    keys.Read(u"backcol", backColor);
    keys.Read(u"limit", limit);
    keys.Read(u"alphanumeric", alphaNumeric);
    return ControlLabel::Load(cfg, section);
}

void ControlInput::AddTo(CastMemberDialog* dialog) {
    AddTo(dialog, id);
}

void ControlInput::AddTo(CastMemberDialog* dialog, int itemId) {
    id = itemId;
    // Has to outlive the `AddTextInput` call, whose item takes the font's origin from it.
    const Kv::TextFonts::Adding adding(*dialog, *this);
    SetItem(dialog->AddTextInput(text, position.x, position.y, size.w, size.h, id, font, color, backColor, limit,
                                 alphaNumeric, kNoMask));
}
