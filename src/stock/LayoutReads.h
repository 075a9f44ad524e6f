#pragma once

#include <string>
#include <vector>

#include "foundation/Origin.h"
#include "foundation/Section.h"

class ConfigFile;
class Font;
class Image;

namespace Kv {

class StockDialog;
class StockLayout;

/// The sections that a stock layout's readers have opened, so that the keys in them that no reader asked for can be
/// named once the readers are done: the layout, the game's layout derived from it, and the dialog made from it. Also
/// where the fonts that those sections did not give should have been named, for the texts that a dialog draws in them.
class LayoutReads {
public:
    /// The section `name` of `layout`, remembered as one that the layout reads.
    static Section Open(StockLayout& layout, const std::u16string& name);

    /// As `SmartNewImage`, and kept by the layout.
    static Image* ReadImage(StockLayout& layout, const Section& section, const std::u16string& imageKey,
                            const std::u16string& fileKey, bool perPixel, int columns = 1, int rows = 1);
    /// As `GetFont`, and kept by the layout.
    static Font* ReadFont(StockLayout& layout, const Section& section);
    /// The same, into `font`, a field of the layout. When the section gives none, a text that a dialog draws in that
    /// field's font names where the section should have named one, as `Section::ReadFont` says (`FontFrom`).
    static void ReadFont(StockLayout& layout, const Section& section, Font*& font);
    /// Where the font of `font`, a field that `ReadFont` left null, should have been named; empty for a field that
    /// holds a font now, or that it did not read.
    static Origin FontFrom(const StockLayout& layout, Font* const& font);

    /// For a stock dialog whose layout's file holds no other dialog, as each of them but the tell-a-friend form calls
    /// as it is made: once the dialog has been shown, or destroyed unshown, the sections of that file that nothing has
    /// asked about are named when the file is gone. A file that holds dialogs that are shown only on some event, as the
    /// menu's and the tell-a-friend form's do, would name theirs.
    static void OwnFile(StockDialog& dialog);
    /// Has `dialog` judge the keys of `section` of `config`, the section of a control that it loaded itself, with its
    /// layout's.
    static void JudgeWithLayout(StockDialog& dialog, ConfigFile& config, const std::u16string& section);
    /// For a dialog made from `layout`: with the layout's debug-var flag, reports what resolves to nothing in the
    /// sections of the controls that the layout read, such as sounds that no registry holds.
    static void ReportNames(StockLayout& layout);
    /// With `layout`'s debug-var flag, reports the keys that no lookup has found in each section opened since the last
    /// report, as `ReportUnreadKeys` does. The layout calls it, for what is left, as it is destroyed. A section that
    /// the controls section of [dialog] lists is left to the dialog that adds it as a control, which judges it once the
    /// control has read it.
    static void ReportKeys(StockLayout& layout);

private:
    /// A field of the layout that its section left without a font, compared and never read through.
    struct FontField {
        Font* const* font;
        Origin noneFrom;
    };

    std::vector<std::u16string> _opened;
    size_t _reported = 0;
    std::vector<FontField> _fontsFrom;
};

}  // namespace Kv
