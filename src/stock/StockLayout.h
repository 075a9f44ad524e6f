#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/SharedSections.h"
#include "foundation/Api.h"
#include "foundation/ConfigFile.h"
#include "foundation/Weak.h"

class Control;

namespace Kv {

/// `control.Load(config, section)`, followed by the report, with `config`'s debug-var flag, of the keys of the section
/// that nothing has read and `extra`, what the caller reads of it later, does not name, and of the names in it that
/// resolve to nothing. For a control that is loaded as its dialog is built; a layout reads its own with `ReadControl`.
bool LoadControl(Control& control, ConfigFile* config, const std::u16string& section,
                 std::span<const KeyTable> extra = {});

/// What the configuration files of the stock dialogs have in common. A layout owns the images and fonts in its fields,
/// and must outlive the dialogs that are made from it.
class KORVANE_API StockLayout : public ConfigFile, public SharedSections {
public:
    ~StockLayout() override;

    std::vector<KeyTable> OwnerKeys(const std::u16string& section) const override;

    /// With the debug-var flag, the names in the sections of the controls that `ReadControl` read that resolve to
    /// nothing, such as sounds that no registry holds. A dialog calls it as it adds the controls.
    KORVANE_INTERNAL void ReportControlNames() const;

protected:
    /// `theme` answers the keys that the file lacks, and may be null. `pause` is for a loading thread. An `optional`
    /// file is not logged when it is missing.
    StockLayout(const std::u16string& typeLabel, const std::u16string& path, ConfigFile* theme, bool pause,
                bool optional = false);

    /// The section's "img" or "imgname", or null. It lives as long as the layout.
    KORVANE_INTERNAL Image* ReadImage(const std::u16string& section, bool perPixel = false, int columns = 1,
                                      int rows = 1);
    /// Takes `image` over, which may be null, and returns it.
    KORVANE_INTERNAL Image* KeepImage(Image* image);
    /// The section's font, or null. It lives as long as the layout.
    KORVANE_INTERNAL Font* ReadFont(const std::u16string& section);
    /// "pos" and "dim". Both default to 0,0.
    KORVANE_INTERNAL KvPoint ReadPos(const std::u16string& section) const;
    KORVANE_INTERNAL Dimension ReadSize(const std::u16string& section) const;
    KORVANE_INTERNAL Color ReadColor(const std::u16string& section, const std::u16string& key,
                                     const Color& fallback = Color::Black()) const;
    /// A missing key reads as "0".
    KORVANE_INTERNAL MultiType ReadRequired(const std::u16string& section, const std::u16string& key) const;

    /// With the debug-var flag: the keys of `section` that none of `tables`, what this layout and its dialog read of
    /// it, holds. A section that the layout's controls also list is left to the dialog that adds it as a control,
    /// which checks it against `tables` and its control's own keys.
    KORVANE_INTERNAL void ReportUnknownKeys(const std::u16string& section, std::initializer_list<KeyTable> tables);

    /// What `ReadButton`, `ReadInput` and `ReadLabel` read, without the font's keys.
    KORVANE_INTERNAL static constexpr std::u16string_view kButtonKeys[] = {u"imgname", u"img", u"transparent", u"pos"};
    KORVANE_INTERNAL static constexpr std::u16string_view kInputKeys[] = {u"pos", u"dim", u"limit", u"col", u"backcol"};
    KORVANE_INTERNAL static constexpr std::u16string_view kLabelKeys[] = {u"pos", u"width", u"col", u"shadowcol"};

    /// `control.Load(this, section)`, and the report of the keys of the section that nothing has read. The names in it
    /// are reported by `ReportControlNames`, when a dialog adds the control.
    KORVANE_INTERNAL bool ReadControl(Control& control, const std::u16string& section);

    /// Each fills the fields of one item from its section.
    KORVANE_INTERNAL void ReadButton(const std::u16string& section, Image*& image, KvPoint& pos, bool perPixel = false);
    KORVANE_INTERNAL void ReadInput(const std::u16string& section, Font*& font, KvPoint& pos, Dimension& size,
                                    int& limit, Color& color, Color& backColor);
    KORVANE_INTERNAL void ReadLabel(const std::u16string& section, Font*& font, KvPoint& pos, int& width, Color& color,
                                    Color& shadowColor);

private:
    /// Whether the controls section that [dialog] names lists `section`.
    KORVANE_INTERNAL bool ListedAsControl(const std::u16string& section) const;

    std::vector<std::pair<const Control*, std::u16string>> _readControls;  ///< Fields of the derived layout.
    std::vector<std::pair<std::u16string, KeyTable>> _ownerKeys;           ///< Of the sections listed as controls.
    std::vector<std::unique_ptr<Image>> _images;
    std::vector<Weak<Font>> _fonts;  ///< A registered font may die first.
};

}  // namespace Kv
