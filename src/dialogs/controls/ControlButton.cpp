/*
 * Loads a button's picture, from a registered name or else from a file, and has the dialog make
 * the item. The button's size is read from that item, so a layout that needs it must call `AddTo`
 * first.
 */
#include "dialogs/controls/ControlButton.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "foundation/Section.h"
#include "graphics/Image.h"

ControlButton::~ControlButton() {
    delete image;
}

bool ControlButton::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    if (LoadNamedImage(cfg, section, u"imgname", image)) {
        // The name takes the place of the file.
        keys.Knows(u"img");
        keys.Knows(u"perpixel");
    } else {
        image = NewImage(cfg, image, section, u"img", keys.Flag(u"perpixel"), 1, 1);
    }
    if (!image) {
        keys.Knows(u"transparent");  // There is nothing to make transparent.
    } else if (keys.Flag(u"transparent")) {
        image->UseTransparency(true, false);
    }

    keys.Read(u"exitcode", exitCode);
    keys.Read(u"enabled", enabled);
    keys.Read(u"enter", enter);
    keys.Read(u"esc", esc);
    return image != nullptr;
}

void ControlButton::AddTo(CastMemberDialog* dialog) {
    // Goes through the virtual overload, so an override of that one also serves this call.
    AddTo(dialog, id, exitCode);
}

void ControlButton::AddTo(CastMemberDialog* dialog, int itemId, int itemExitCode) {
    // The id is kept but `itemExitCode` is not: a later `AddTo(dialog)` uses this id with the
    // section's exit code.
    id = itemId;
    SetItem(dialog->AddButton(image, position.x, position.y, id, itemExitCode));
    // A refused button must not become the dialog's Enter or Esc item.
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
