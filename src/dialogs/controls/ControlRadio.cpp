#include "dialogs/controls/ControlRadio.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/TextFonts.h"
#include "foundation/Section.h"

bool ControlRadio::Load(ConfigFile* cfg, const std::u16string& section) {
    Kv::Section(*cfg, section).Read(u"subid", subId);
    return ControlCheckBox::Load(cfg, section);
}

void ControlRadio::AddTo(CastMemberDialog* dialog) {
    AddTo(dialog, id, subId, state, immediate);
}

void ControlRadio::AddTo(CastMemberDialog* dialog, int itemId, int itemSubId, bool selected, bool reportAtOnce) {
    id = itemId;
    subId = itemSubId;
    AddRadio(dialog, text, subId, selected, reportAtOnce);
}

void ControlRadio::AddRadio(CastMemberDialog* dialog, const std::u16string& label, int itemSubId, bool selected,
                            bool reportAtOnce) {
    const Kv::TextFonts::Adding adding(*dialog, *this);
    SetItem(dialog->AddRadioButton(label, position.x, position.y, id, itemSubId, selected, color, font, reportAtOnce,
                                   image));
    ShowText(label);
}
