/*
 * Loads a text with its look in two layers, theme first and section second, and shows it through a
 * dialog item. The check box and the input reuse `Load`, and replace `AddTo` with their own kind
 * of item.
 */
#include "dialogs/controls/ControlLabel.h"

#include <utility>

#include "app/Korvane.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/TextFonts.h"
#include "dialogs/controls/ControlNames.h"
#include "foundation/Section.h"
#include "graphics/Font.h"

namespace {

// Both the placeholder for a new item and the mark of "no text" in `Load`, so it must equal the
// initial value of `text`.
constexpr char16_t kBlank[] = u" ";

/// What the theme's label defaults and the label's own section have in common.
void ReadLook(const Kv::Section& keys, ControlLabel& label) {
    keys.Read(u"justify", label.justify);
    Kv::TextFonts::ReadFont(keys, label);
    keys.Read(u"col", label.color);
    keys.Read(u"shadowdepth", label.shadowDepth);
    keys.Read(u"shadowcol", label.shadowColor);
}

}  // namespace

ControlLabel::~ControlLabel() {
    ConfigFile::SafeFontDelete(font);
}

bool ControlLabel::Load(ConfigFile* cfg, const std::u16string& section) {
    // Clears the member too, so that a repeated load does not keep a deleted font when no section
    // names one.
    ConfigFile::SafeFontDelete(std::exchange(font, nullptr));
    Korvane* app = Korvane::GetApp();
    // Must come before the section's own `ReadLook`, whose values win. Without an app or a theme,
    // the fields keep what they had.
    if (ConfigFile* theme = app ? app->GetThemeConfig() : nullptr) ReadLook({*theme, Kv::kThemeLabels}, *this);

    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    keys.Read(u"str", text);
    keys.Read(u"dim", size);
    ReadLook(keys, *this);
    combine = keys.Flag(u"combine");
    return text != kBlank;
}

void ControlLabel::AddTo(CastMemberDialog* dialog) {
    const Kv::TextFonts::Adding adding(*dialog, *this);
    SetItem(dialog->AddText(kBlank, position.x, position.y, id, color, font, justify, size.w));
    if (item) item->SetColor2(shadowColor);
    // The real text follows once the shadow's colour and depth are set.
    ShowText(text);
}

int ControlLabel::GetW() const {
    // Follows the item's text, whereas `GetH` measures the control's own `text` and so works
    // before `AddTo`.
    return item ? Measure(item->GetText()).w : 0;
}

int ControlLabel::GetH() const {
    return Measure(text).h;
}

Dimension ControlLabel::Measure(const std::u16string& line) const {
    return font ? font->TextDim(line) : Dimension();
}

void ControlLabel::ShowText(const std::u16string& line) {
    if (!item) return;
    item->SetShadowDepth(shadowDepth);
    item->SetText(line);
}
