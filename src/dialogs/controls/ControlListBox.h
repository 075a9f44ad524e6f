#pragma once

#include "dialogs/controls/Control.h"
#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Dimension.h"
#include "foundation/Origin.h"

class Font;
namespace Kv {
class TextFonts;
}

/// A dialog's one list of lines to choose from. It starts empty, for the dialog's owner to fill.
class KORVANE_API ControlListBox : public Control {
public:
    ControlListBox() : Control(ControlKind::ListBox) {}
    ~ControlListBox() override;

    /// False without a font, and then "textcol" and "buttonwidth" are not read.
    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    int GetW() const override { return size.w; }
    int GetH() const override { return size.h; }

    Dimension size;
    Kv::Weak<Font> font;  ///< Owned, unless it is registered.
    Color textColor;
    Color highlightColor;
    Color backColor;
    int buttonWidth = 16;  ///< Of the column at the right that is kept free for the arrows.

private:
    friend class Kv::TextFonts;

    Kv::Origin _fontFrom;  ///< While `font` is null, where the section should have named it.
};
