#include "dialogs/controls/ControlButton.h"

#include <string_view>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "foundation/Section.h"
#include "graphics/Image.h"

ControlButton::~ControlButton() {
    delete image;
}

/// The keys that `Load` reads, beside those of the types it builds on.
constexpr std::u16string_view kKeys[] = {u"imgname",  u"img",     u"perpixel", u"transparent",
                                         u"exitcode", u"enabled", u"enter",    u"esc"};

bool ControlButton::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    if (!LoadNamedImage(cfg, section, u"imgname", image)) {
        image = NewImage(cfg, image, section, u"img", keys.Flag(u"perpixel"), 1, 1);
    }
    if (image && keys.Flag(u"transparent")) image->UseTransparency(true, false);

    keys.Read(u"exitcode", exitCode);
    keys.Read(u"enabled", enabled);
    keys.Read(u"enter", enter);
    keys.Read(u"esc", esc);
    return image != nullptr;
}

void ControlButton::ListKeys(std::vector<Kv::KeyTable>& tables) const {
    tables.push_back(kKeys);
    Control::ListKeys(tables);
}

void ControlButton::AddTo(CastMemberDialog* dialog) {
    AddTo(dialog, id, exitCode);
}

void ControlButton::AddTo(CastMemberDialog* dialog, int itemId, int itemExitCode) {
    id = itemId;
    SetItem(dialog->AddButton(image, position.x, position.y, id, itemExitCode));
    if (!item) return;

    if (enter) dialog->SetEnterKeyItem(item);
    if (esc) dialog->SetEscKeyItem(item);
}

int ControlButton::GetW() const {
    return item ? item->GetFrameWidth() : 0;
}

int ControlButton::GetH() const {
    return item ? item->GetFrameHeight() : 0;
}
