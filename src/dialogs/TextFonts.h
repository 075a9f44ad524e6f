#pragma once

#include "foundation/Origin.h"
#include "foundation/Weak.h"

class CastMemberDialog;
class ControlLabel;

namespace Kv {

class Section;

/// Where a dialog's text should have been given its font, for the line of a text that has none: "No font is open: no
/// font named (key "font" is missing in cfg/dialog.cfg, section [title])". A label knows its section, and so does
/// every control that is built on one; a text that the game's code adds without a font names nothing.
class TextFonts {
public:
    /// For `label`, once its reads of `section` are done: when they gave it no font, the section's key "font" is where
    /// one should have been named.
    static void Read(ControlLabel& label, const Section& section);

    /// Where the font of the text that `dialog` is adding should have been named; empty when no reader knows.
    static const Origin& Expected(const CastMemberDialog& dialog);

    /// While it lives, a text that `dialog` adds without a font names where `label`'s should have been named.
    class Adding {
    public:
        Adding(CastMemberDialog& dialog, const ControlLabel& label);
        ~Adding();
        Adding(const Adding&) = delete;
        Adding& operator=(const Adding&) = delete;

    private:
        Weak<CastMemberDialog> _dialog;  // Its item's listener may destroy it.
        Origin _before;
    };
};

}  // namespace Kv
