/*
 * Adds a box picture to a label. `Load` reads the box's own keys and leaves text, font and common
 * settings to `ControlLabel::Load`; `AddTo` passes both halves to the dialog as one item.
 */
#include "dialogs/controls/ControlCheckBox.h"

#include <algorithm>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/TextFonts.h"
#include "foundation/Section.h"
#include "graphics/Image.h"

namespace {

constexpr int kBoxFrames = 4;

}  // namespace

ControlCheckBox::~ControlCheckBox() {
    delete image;
}

bool ControlCheckBox::Load(ConfigFile* cfg, const std::u16string& section) {
    const Kv::Section keys(*cfg, section);
    // Only a registered image takes its colour key from the section.
    keys.Knows(u"transparent");
    if (LoadNamedImage(cfg, section, u"imgname", image)) {
        // The name takes the place of the file.
        keys.Knows(u"img");
        keys.Knows(u"perpixel");
    } else {
        image = NewImage(cfg, image, section, u"img", keys.Flag(u"perpixel"), 1, 1);
        if (image) image->SetFrames(kBoxFrames, 1);
    }
    keys.Read(u"state", state);
    keys.ReadPixels(u"indent", indent);
    keys.Read(u"immediateaction", immediateAction);
    keys.ReadPixels(u"ytextoffset", textYOffset);
    // The label's load stands on the left so that it runs even without an image; the other way
    // round, `&&` would skip the text and font.
    return ControlLabel::Load(cfg, section) && image != nullptr;
}

void ControlCheckBox::AddTo(CastMemberDialog* dialog) {
    AddTo(dialog, id, state, immediateAction);
}

void ControlCheckBox::AddTo(CastMemberDialog* dialog, int itemId, bool ticked, bool reportAtOnce) {
    id = itemId;
    state = ticked;
    // Must be a named object: a temporary would end before `AddCheckBox` makes the item that takes
    // the font's origin.
    const Kv::TextFonts::Adding adding(*dialog, *this);
    SetItem(dialog->AddCheckBox(text, position.x, position.y, id, state, indent, color, font, reportAtOnce, image,
                                textYOffset));
    // `AddCheckBox` gets no shadow depth, so it is set here.
    ShowText(text);
}

int ControlCheckBox::GetW() const {
    // A sheet 64 pixels wide, an indent of 8 and a label of 50 give 16 + 8 + 50 = 74. Before
    // `AddTo` the label's part is 0, which leaves 24.
    return image ? BoxSize().w + indent + ControlLabel::GetW() : 0;
}

int ControlCheckBox::GetH() const {
    return std::max(ControlLabel::GetH(), BoxSize().h);
}

Dimension ControlCheckBox::BoxSize() const {
    // As the item divides it: a registered image knows nothing of the four frames.
    return image ? Dimension(image->GetSurfaceW() / kBoxFrames, image->GetSurfaceH()) : Dimension();
}
