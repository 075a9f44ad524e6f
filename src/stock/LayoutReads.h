#pragma once

#include <string>
#include <vector>

#include "foundation/Section.h"

class Font;
class Image;

namespace Kv {

class StockLayout;

/// The sections that a stock layout's readers have opened, so that the keys in them that no reader asked for can be
/// named once the readers are done: the layout, the game's layout derived from it, and the dialog made from it.
class LayoutReads {
public:
    /// The section `name` of `layout`, remembered as one that the layout reads.
    static Section Open(StockLayout& layout, const std::u16string& name);

    /// As `SmartNewImage`, and kept by the layout.
    static Image* ReadImage(StockLayout& layout, const Section& section, const std::u16string& imageKey,
                            const std::u16string& fileKey, bool perPixel, int columns = 1, int rows = 1);
    /// As `GetFont`, and kept by the layout.
    static Font* ReadFont(StockLayout& layout, const Section& section);

    /// For a dialog made from `layout`: with the layout's debug-var flag, reports what resolves to nothing in the
    /// sections of the controls that the layout read, such as sounds that no registry holds.
    static void ReportNames(StockLayout& layout);
    /// With `layout`'s debug-var flag, reports the keys that no lookup has found in each section opened since the last
    /// report, as `ReportUnreadKeys` does. The layout calls it, for what is left, as it is destroyed. A section that
    /// the controls section of [dialog] lists is left to the dialog that adds it as a control, which judges it once the
    /// control has read it.
    static void ReportKeys(StockLayout& layout);

private:
    std::vector<std::u16string> _opened;
    size_t _reported = 0;
};

}  // namespace Kv
