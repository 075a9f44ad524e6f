/*
 * Records, for each layout, which sections its readers opened and which font fields stayed null,
 * and turns those records into reports. A reader calls `Open` and reads through the section it
 * returns; `ReadFont` notes a missing font, and `FontFrom` later gives that note to the dialog
 * that draws the text. `ReportKeys` goes through the opened sections in batches, with `_reported`
 * marking how far it has come.
 */
#include "stock/LayoutReads.h"

#include <algorithm>
#include <utility>

#include "dialogs/controls/ControlNames.h"
#include "foundation/Misses.h"
#include "graphics/Font.h"
#include "stock/StockDialog.h"
#include "stock/StockLayout.h"

namespace Kv {
namespace {

/// The sections that the layout's own controls section of [dialog] lists. Only its own entries are looked up, for a
/// layout may be judged as the application ends, when the theme that it falls back on is gone.
std::vector<std::u16string> ControlSections(ConfigFile& layout) {
    const Section dialog(layout, u"dialog");
    const std::u16string controls = dialog.Holds(u"controls") ? dialog.Text(u"controls") : u"";
    if (controls.empty()) return {};

    const Section list(layout, controls);
    std::vector<std::u16string> sections;
    // The keys only enumerate the list; the values name the sections. An entry "1" with the value
    // "okbutton" yields "okbutton".
    for (const std::u16string& key : layout.GetKeysInSection(controls)) sections.push_back(list.Text(key));
    return sections;
}

}  // namespace

Section LayoutReads::Open(StockLayout& layout, const std::u16string& name) {
    std::vector<std::u16string>& opened = layout._reads->_opened;
    // A section opened twice is kept once. New names go only to the end, which `ReportKeys` needs,
    // as it remembers its place by a count.
    if (std::ranges::find(opened, name) == opened.end()) opened.push_back(name);
    return {layout, name};
}

Image* LayoutReads::ReadImage(StockLayout& layout, const Section& section, const std::u16string& imageKey,
                              const std::u16string& fileKey, bool perPixel, int columns, int rows) {
    return layout.KeepImage(layout.SmartNewImage(section.Name(), imageKey, fileKey, perPixel, columns, rows));
}

Font* LayoutReads::ReadFont(StockLayout& layout, const Section& section) {
    Weak<Font> font;
    section.ReadFont(font);
    return layout._fonts.emplace_back(font);
}

void LayoutReads::ReadFont(StockLayout& layout, const Section& section, Font*& font) {
    Weak<Font> read;
    Origin noneFrom;
    section.ReadFont(read, noneFrom);
    font = layout._fonts.emplace_back(read);

    std::vector<FontField>& fields = layout._reads->_fontsFrom;
    // Fields are told apart by address. Reading one again drops its old note, and a new one is
    // added only if the font is still missing, so a field has one note at most.
    std::erase_if(fields, [&font](const FontField& field) { return field.font == &font; });
    if (!font) fields.push_back({&font, std::move(noneFrom)});
}

// `font` has to be the layout's own field, passed by reference, for its address is the key. A copy
// of the pointer would find no note.
Origin LayoutReads::FontFrom(const StockLayout& layout, Font* const& font) {
    if (font) return {};
    const std::vector<FontField>& fields = layout._reads->_fontsFrom;
    const auto found = std::ranges::find(fields, &font, &FontField::font);
    return found == fields.end() ? Origin{} : found->noneFrom;
}

void LayoutReads::OwnFile(StockDialog& dialog) {
    dialog._ownsLayoutFile = true;
}

void LayoutReads::JudgeWithLayout(StockDialog& dialog, ConfigFile& config, const std::u16string& section) {
    dialog._loadedSections.emplace_back(&config, section);
}

void LayoutReads::ReportNames(StockLayout& layout) {
    if (!layout.GetDebugVarFlag()) return;
    for (const auto& [control, section] : layout._readControls) {
        ReportUnknownNames(layout, *control, Section(layout, section));
    }
}

void LayoutReads::ReportKeys(StockLayout& layout) {
    LayoutReads& reads = *layout._reads;
    // Takes only what was opened since the last call: with 5 opened and 3 reported, the last 2.
    const std::vector<std::u16string> sections(reads._opened.begin() + static_cast<ptrdiff_t>(reads._reported),
                                               reads._opened.end());
    // The mark moves even when the flag is off, so sections passed over now are not reported if
    // the flag is set later.
    reads._reported = reads._opened.size();
    if (!layout.GetDebugVarFlag()) return;

    const std::vector<std::u16string> controls = ControlSections(layout);
    for (const std::u16string& name : sections) {
        if (std::ranges::find(controls, name) == controls.end()) ReportUnreadKeys(layout, Section(layout, name));
    }
}

}  // namespace Kv
