#include "dialogs/controls/ControlSlider.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "foundation/Section.h"
#include "graphics/Image.h"

namespace {

constexpr int kMiddleValue = 50;
/// As "perpixelknob": whatever "perpixel" says.
constexpr int kLikeTheTrack = -999;

}  // namespace

ControlSlider::~ControlSlider() {
    delete leftImage;
    delete rightImage;
    delete knobImage;
}

bool ControlSlider::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    const bool perPixel = keys.Flag(u"perpixel");
    const int perPixelKnob = keys.Int(u"perpixelknob", kLikeTheTrack);
    // Only a registered image takes its colour key from the section.
    keys.Knows(u"transparent");
    LoadPart(cfg, section, u"leftimagename", u"leftimage", perPixel, leftImage);
    LoadPart(cfg, section, u"rightimagename", u"rightimage", perPixel, rightImage);
    LoadPart(cfg, section, u"knobimagename", u"knobimage", perPixelKnob == kLikeTheTrack ? perPixel : perPixelKnob != 0,
             knobImage);

    keys.ReadPixels(u"knoboffset", knobOffset);
    keys.ReadPixels(u"knobleftrightoffset", knobLeftRightOffset);
    orientation = keys.RequiredFlag(u"orientation");
    return leftImage && knobImage;
}

void ControlSlider::LoadPart(ConfigFile* cfg, const std::u16string& section, const std::u16string& nameKey,
                             const std::u16string& fileKey, bool perPixel, Image*& image) {
    if (LoadNamedImage(cfg, section, nameKey, image)) {
        Kv::Section(*cfg, section).Knows(fileKey);  // The name takes the place of the file.
        return;
    }

    image = NewImage(cfg, image, section, fileKey, perPixel, 1, 1);
    if (image && !perPixel) image->UseTransparency(true, false);
}

void ControlSlider::AddTo(CastMemberDialog* dialog) {
    AddTo(dialog, id, kMiddleValue);
}

void ControlSlider::AddTo(CastMemberDialog* dialog, int itemId, int value) {
    id = itemId;
    SetItem(dialog->AddSlider(leftImage, rightImage, knobImage, value, orientation, knobLeftRightOffset, position.x,
                              position.y, id));
    if (item) item->SetIndent(knobOffset);
}

int ControlSlider::GetW() const {
    return leftImage ? leftImage->GetW() : 0;
}

int ControlSlider::GetH() const {
    return leftImage ? leftImage->GetH() : 0;
}
