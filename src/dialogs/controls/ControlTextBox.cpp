#include "dialogs/controls/ControlTextBox.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/TextFonts.h"

namespace {

constexpr int kFromTheTop = 4;

}  // namespace

void ControlTextBox::AddTo(CastMemberDialog* dialog) {
    const Kv::TextFonts::Adding adding(*dialog, *this);
    SetItem(dialog->AddTextBox(text, position.x, position.y, color, font, justify, size, kFromTheTop, id));
    ShowText(text);
}

int ControlTextBox::GetW() const {
    return item ? item->GetFrameWidth() : 0;
}

int ControlTextBox::GetH() const {
    return item ? item->GetFrameHeight() : 0;
}
