#include "dialogs/controls/ControlListBox.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/TextFonts.h"
#include "foundation/Section.h"

ControlListBox::~ControlListBox() {
    ConfigFile::SafeFontDelete(font);
}

bool ControlListBox::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    keys.Read(u"backcol", backColor);
    keys.Read(u"hilightcol", highlightColor);
    keys.Read(u"dim", size);
    if (!Kv::TextFonts::ReadFont(keys, *this)) {
        // Without a font the dialog makes no list, so these have no use.
        keys.Knows(u"textcol");
        keys.Knows(u"buttonwidth");
        return false;
    }

    keys.Read(u"textcol", textColor);
    keys.ReadPixels(u"buttonwidth", buttonWidth);
    return true;
}

void ControlListBox::AddTo(CastMemberDialog* dialog) {
    dialog->GetListBoxEntries().clear();
    const Kv::TextFonts::Adding adding(*dialog, *this);
    SetItem(dialog->AddListBox({}, 0, position.x, position.y, size.w, size.h, id, font, textColor, backColor,
                               highlightColor, buttonWidth));
}
