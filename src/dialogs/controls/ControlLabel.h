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

/// A line of text, and the base of every control that shows text. Its look defaults to the theme's section
/// "controllabel". Without a font it makes no item, and its text has no size.
class KORVANE_API ControlLabel : public Control {
public:
    explicit ControlLabel(ControlKind controlKind = ControlKind::Label) : Control(controlKind) {}
    ~ControlLabel() override;

    /// False when the section gives no text.
    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    /// The width of what the item shows now; 0 without an item.
    int GetW() const override;
    int GetH() const override;

    std::u16string text = u" ";
    Dimension size{40, 15};  ///< A label is justified within the width, and ignores the height.
    int justify = 2;         ///< 1 left, 2 centred, 3 right.
    Kv::Weak<Font> font;     ///< Owned, unless it is registered.
    Color color;
    int shadowDepth = 2;
    Color shadowColor;

protected:
    Dimension Measure(const std::u16string& line) const;
    /// Has the item, if there is one, show `line` at this control's shadow depth.
    void ShowText(const std::u16string& line);

private:
    friend class Kv::TextFonts;

    Kv::Origin _fontFrom;  ///< While `font` is null, where the section should have named it.
};
