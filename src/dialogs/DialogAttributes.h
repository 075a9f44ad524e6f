#pragma once

#include <SDL_video.h>

#include <array>
#include <memory>
#include <string>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Debug.h"
#include "foundation/Weak.h"

class Font;
class Image;

/// The look that a game prepares once and hands to each of its dialogs, which copy what they need when they get it.
/// It must outlive them, and so must its fonts and images, any of which may be null.
///
/// It owns the images that it loaded by name, and nothing else.
class KORVANE_API DialogAttributes : public Debug, public virtual Kv::Watchable {
public:
    DialogAttributes(Font* font, Font* titleFont, SDL_PixelFormat* format);
    DialogAttributes(const DialogAttributes&) = delete;
    DialogAttributes& operator=(const DialogAttributes&) = delete;
    ~DialogAttributes() override;

    /// Deletes the images that were loaded by name, and keeps the borrowed ones.
    virtual void DestroyImages();
    virtual void InitImages(Image* back, Image* okButton, Image* cancelButton, Image* radio, Image* checkBox,
                            Image* icon);
    /// Loads each through `NewImage`.
    virtual void InitImages(const std::u16string& back, const std::u16string& okButton,
                            const std::u16string& cancelButton, const std::u16string& radio,
                            const std::u16string& checkBox, const std::u16string& icon);
    virtual void InitBackImage(Image* image);
    virtual void InitBackImage(const std::u16string& name);
    virtual void InitColors(const Color& text, const Color& shadow, const Color& border, const Color& innerBorder,
                            const Color& extra);
    virtual void InitOtherAttributes(int borderWidth, int shadowDepth);

    /// The image in the file `name`, for the caller to delete; null for an empty name.
    virtual Image* NewImage(const std::u16string& name);

    Font* _font;
    Font* _titleFont;
    /// For the game's own use: images are loaded in the default format.
    SDL_PixelFormat* _pixelFormat;

    /// Tiled over the dialog.
    Image* _backImage = nullptr;
    Image* _okButtonImage = nullptr;
    Image* _cancelButtonImage = nullptr;
    Image* _radioImage = nullptr;
    Image* _checkBoxImage = nullptr;
    Image* _iconImage = nullptr;

    Color _textColor = Color::White();
    Color _shadowColor;
    Color _borderColor = Color::White();
    /// The one line just inside the border.
    Color _innerBorderColor;
    /// For the game's own use.
    Color _extraColor;

    /// A dialog limits it to 0 to 10.
    int _borderWidth = 1;
    /// The number of shadow copies under a text, up to 2.
    int _shadowDepth = 0;

private:
    using ImageSlot = Image* DialogAttributes::*;
    static constexpr size_t kImageCount = 6;
    static const std::array<ImageSlot, kImageCount> kImageSlots;

    void Borrow(size_t slot, Image* image);
    void Load(size_t slot, const std::u16string& name);

    std::array<std::unique_ptr<Image>, kImageCount> _ownedImages;
};
