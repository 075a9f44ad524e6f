#include "dialogs/controls/ControlRadio.h"

#include <string_view>

#include "dialogs/CastMemberDialog.h"
#include "foundation/Section.h"

/// The keys that `Load` reads, beside those of the types it builds on.
constexpr std::u16string_view kKeys[] = {u"subid"};

bool ControlRadio::Load(ConfigFile* cfg, const std::u16string& section) {
    Kv::Section(*cfg, section).Read(u"subid", subId);
    return ControlCheckBox::Load(cfg, section);
}

void ControlRadio::ListKeys(std::vector<Kv::KeyTable>& tables) const {
    tables.push_back(kKeys);
    ControlCheckBox::ListKeys(tables);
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
    SetItem(dialog->AddRadioButton(label, position.x, position.y, id, itemSubId, selected, color, font, reportAtOnce,
                                   image));
    ShowText(label);
}
