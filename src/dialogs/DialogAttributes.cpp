/*
 * Holds the settings that dialogs copy, with six images that are either borrowed or loaded by
 * name. Each image has a slot number that leads both to its public pointer, through `kImageSlots`,
 * and to its owner in `_ownedImages`. `Borrow` and `Load` change the two together, and an empty
 * owner marks an image that is not deleted here.
 */
#include "dialogs/DialogAttributes.h"

#include "graphics/Image.h"

namespace {

constexpr size_t kBackSlot = 0;

}  // namespace

// The order must match the lists in both `InitImages`, and the back image must stay first for
// `kBackSlot`.
const std::array<DialogAttributes::ImageSlot, DialogAttributes::kImageCount> DialogAttributes::kImageSlots = {
    &DialogAttributes::_backImage,  &DialogAttributes::_okButtonImage, &DialogAttributes::_cancelButtonImage,
    &DialogAttributes::_radioImage, &DialogAttributes::_checkBoxImage, &DialogAttributes::_iconImage,
};

DialogAttributes::DialogAttributes(Font* font, Font* titleFont, SDL_PixelFormat* format)
    : Debug(u"Dialog Attributes"), _font(font), _titleFont(titleFont), _pixelFormat(format) {}

// Defined here because deleting the owned images needs the full `Image`, which the header only
// declares.
DialogAttributes::~DialogAttributes() = default;

void DialogAttributes::DestroyImages() {
    for (size_t slot = 0; slot < kImageCount; ++slot) {
        if (_ownedImages[slot]) Borrow(slot, nullptr);
    }
}

void DialogAttributes::InitImages(Image* back, Image* okButton, Image* cancelButton, Image* radio, Image* checkBox,
                                  Image* icon) {
    DestroyImages();
    size_t slot = 0;
    for (Image* image : {back, okButton, cancelButton, radio, checkBox, icon}) Borrow(slot++, image);
}

void DialogAttributes::InitImages(const std::u16string& back, const std::u16string& okButton,
                                  const std::u16string& cancelButton, const std::u16string& radio,
                                  const std::u16string& checkBox, const std::u16string& icon) {
    DestroyImages();
    size_t slot = 0;
    // A list of pointers, since one of strings would copy each name.
    for (const std::u16string* name : {&back, &okButton, &cancelButton, &radio, &checkBox, &icon}) Load(slot++, *name);
}

void DialogAttributes::InitBackImage(Image* image) {
    // Setting the current image again must do nothing: if it was loaded by name, `Borrow` would
    // delete it and then store the dead pointer.
    if (image != _backImage) Borrow(kBackSlot, image);
}

void DialogAttributes::InitBackImage(const std::u16string& name) {
    Load(kBackSlot, name);
}

void DialogAttributes::Borrow(size_t slot, Image* image) {
    _ownedImages[slot].reset();
    this->*kImageSlots[slot] = image;
}

void DialogAttributes::Load(size_t slot, const std::u16string& name) {
    // Frees the old image and clears the pointer first, so nothing dangles while `NewImage` runs.
    // An empty name leaves the slot null.
    Borrow(slot, nullptr);
    _ownedImages[slot].reset(NewImage(name));
    this->*kImageSlots[slot] = _ownedImages[slot].get();
}

void DialogAttributes::InitColors(const Color& text, const Color& shadow, const Color& border, const Color& innerBorder,
                                  const Color& extra) {
    _textColor = text;
    _shadowColor = shadow;
    _borderColor = border;
    _innerBorderColor = innerBorder;
    _extraColor = extra;
}

void DialogAttributes::InitOtherAttributes(int borderWidth, int shadowDepth) {
    _borderWidth = borderWidth;
    _shadowDepth = shadowDepth;
}

Image* DialogAttributes::NewImage(const std::u16string& name) {
    return name.empty() ? nullptr : new Image(name, static_cast<SDL_PixelFormat*>(nullptr));
}
