#pragma once

#include "foundation/Origin.h"
#include "foundation/Weak.h"

class CastMemberDialog;
class ControlLabel;
class ControlListBox;

namespace Kv {

class Section;

/// Where a dialog's text should have been given its font, for the line of a text that has none: "No font is open: no
/// font named (key "font" is missing in cfg/dialog.cfg, section [title])". The reader of a section that should have
/// named the font hands its origin to the dialog as it adds the text, and the item that the dialog makes for the text
/// keeps it. A text that the game's code adds without a font names nothing.
class TextFonts {
public:
    /// As `Section::ReadFont`, into the control's font, and keeps where the section should have named one.
    static bool ReadFont(const Section& section, ControlLabel& label);
    static bool ReadFont(const Section& section, ControlListBox& list);

    /// While it lives, the next item that draws a text that `dialog` makes takes `fontFrom`, or where the control's
    /// font should have been named, as where its font should have been. A game's override of an add operation that
    /// makes another text first gives it to that one.
    class Adding {
    public:
        Adding(CastMemberDialog& dialog, Origin fontFrom);
        Adding(CastMemberDialog& dialog, const ControlLabel& label);
        Adding(CastMemberDialog& dialog, const ControlListBox& list);
        ~Adding();
        Adding(const Adding&) = delete;
        Adding& operator=(const Adding&) = delete;

    private:
        Weak<CastMemberDialog> _dialog;  // Its item's listener may destroy it.
    };

    /// For an item that draws a text that `dialog` makes: where its font should have been named, which no later item
    /// of the dialog takes. Empty when no reader said.
    static Origin Take(CastMemberDialog& dialog);
};

}  // namespace Kv
