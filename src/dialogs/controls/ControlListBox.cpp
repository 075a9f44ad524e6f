#include "dialogs/controls/ControlListBox.h"

#include <string_view>

#include "dialogs/CastMemberDialog.h"
#include "foundation/Section.h"

ControlListBox::~ControlListBox() {
    ConfigFile::SafeFontDelete(font);
}

/// The keys that `Load` reads with those of the font, beside those of the types it builds on.
constexpr std::u16string_view kKeys[] = {u"backcol", u"hilightcol", u"dim", u"textcol", u"buttonwidth"};

bool ControlListBox::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    keys.Read(u"backcol", backColor);
    keys.Read(u"hilightcol", highlightColor);
    keys.Read(u"dim", size);
    if (!keys.ReadFont(font)) return false;

    keys.Read(u"textcol", textColor);
    keys.ReadPixels(u"buttonwidth", buttonWidth);
    return true;
}

void ControlListBox::ListKeys(std::vector<Kv::KeyTable>& tables) const {
    tables.insert(tables.end(), {kKeys, ConfigFile::kFontKeys});
    Control::ListKeys(tables);
}

void ControlListBox::AddTo(CastMemberDialog* dialog) {
    dialog->GetListBoxEntries().clear();
    SetItem(dialog->AddListBox({}, 0, position.x, position.y, size.w, size.h, id, font, textColor, backColor,
                               highlightColor, buttonWidth));
}
