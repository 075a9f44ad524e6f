#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Api.h"
#include "foundation/ConfigFile.h"
#include "foundation/Weak.h"

class Control;

namespace Kv {

class LayoutReads;

/// What the configuration files of the stock dialogs have in common. A layout owns the images and fonts in its fields,
/// and must outlive the dialogs that are made from it.
///
/// With the debug-var flag, a layout names the keys that no reader asked for in each section that its readers opened,
/// the protected ones below included: once the first dialog made from it is shown, or destroyed without being shown,
/// and for sections opened after that, when the layout is destroyed. What a game's own layout reads of such a section
/// counts, through these readers or `Value`, and so does what the dialog, the game's class derived from it included,
/// reads before then. A section that the layout's controls section also lists is judged by the dialog that adds it as
/// a control. At that moment each dialog made from the layout also names what resolves to nothing in the sections of
/// the controls that `ReadControl` read, such as sounds that no registry holds.
class KORVANE_API StockLayout : public ConfigFile {
public:
    ~StockLayout() override;

protected:
    /// `theme` answers the keys that the file lacks, and may be null. `pause` is for a loading thread. An `optional`
    /// file is not logged when it is missing.
    StockLayout(const std::u16string& typeLabel, const std::u16string& path, ConfigFile* theme, bool pause,
                bool optional = false);

    /// The section's "img" or "imgname", or null. It lives as long as the layout.
    Image* ReadImage(const std::u16string& section, bool perPixel = false, int columns = 1, int rows = 1);
    /// Takes `image` over, which may be null, and returns it.
    Image* KeepImage(Image* image);
    /// The section's font, or null. It lives as long as the layout.
    Font* ReadFont(const std::u16string& section);
    /// "pos" and "dim". Both default to 0,0.
    KvPoint ReadPos(const std::u16string& section);
    Dimension ReadSize(const std::u16string& section);
    Color ReadColor(const std::u16string& section, const std::u16string& key, const Color& fallback = Color::Black());
    /// A missing key reads as "0".
    MultiType ReadRequired(const std::u16string& section, const std::u16string& key);

    /// `control.Load(this, section)`. The section is one that the readers opened, and is judged with the others.
    bool ReadControl(Control& control, const std::u16string& section);

    /// Each fills the fields of one item from its section.
    void ReadButton(const std::u16string& section, Image*& image, KvPoint& pos, bool perPixel = false);
    void ReadInput(const std::u16string& section, Font*& font, KvPoint& pos, Dimension& size, int& limit, Color& color,
                   Color& backColor);
    void ReadLabel(const std::u16string& section, Font*& font, KvPoint& pos, int& width, Color& color,
                   Color& shadowColor);

private:
    friend class LayoutReads;

    std::vector<std::pair<const Control*, std::u16string>> _readControls;  ///< Fields of the derived layout.
    std::unique_ptr<LayoutReads> _reads;
    std::vector<std::unique_ptr<Image>> _images;
    std::vector<Weak<Font>> _fonts;  ///< A registered font may die first.
};

}  // namespace Kv
