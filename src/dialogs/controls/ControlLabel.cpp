#include "dialogs/controls/ControlLabel.h"

#include <utility>

#include "app/Korvane.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Font.h"

namespace {

constexpr char16_t kBlank[] = u" ";

/// The keys that the theme and the label's own section have in common.
constexpr char16_t kThemeSection[] = u"controllabel";
/// What `ReadLook` reads, beside the keys of the font.
constexpr std::u16string_view kLookKeys[] = {u"justify", u"col", u"shadowdepth", u"shadowcol"};

void ReadLook(const Kv::Section& keys, ControlLabel& label) {
    keys.Read(u"justify", label.justify);
    keys.ReadFont(label.font);
    keys.Read(u"col", label.color);
    keys.Read(u"shadowdepth", label.shadowDepth);
    keys.Read(u"shadowcol", label.shadowColor);
}

}  // namespace

ControlLabel::~ControlLabel() {
    ConfigFile::SafeFontDelete(font);
}

/// The keys that `Load` reads with those of the font, beside those of the types it builds on.
constexpr std::u16string_view kKeys[] = {u"str", u"dim", u"justify", u"col", u"shadowdepth", u"shadowcol", u"combine"};

bool ControlLabel::Load(ConfigFile* cfg, const std::u16string& section) {
    ConfigFile::SafeFontDelete(std::exchange(font, nullptr));
    Korvane* app = Korvane::GetApp();
    if (ConfigFile* theme = app ? app->GetThemeConfig() : nullptr) ReadLook({*theme, kThemeSection}, *this);

    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    keys.Read(u"str", text);
    keys.Read(u"dim", size);
    ReadLook(keys, *this);
    combine = keys.Flag(u"combine");
    return text != kBlank;
}

void ControlLabel::ReportUnknownNames(const Debug& by, const ConfigFile& cfg, const std::u16string& section) const {
    Control::ReportUnknownNames(by, cfg, section);
    Korvane* app = Korvane::GetApp();
    const ConfigFile* theme = app ? app->GetThemeConfig() : nullptr;
    const Kv::KeyTable tables[] = {kLookKeys, ConfigFile::kFontKeys};
    if (theme) Kv::ReportUnknownKeys(by, *theme, kThemeSection, tables);
}

void ControlLabel::ListKeys(std::vector<Kv::KeyTable>& tables) const {
    tables.insert(tables.end(), {kKeys, ConfigFile::kFontKeys});
    Control::ListKeys(tables);
}

void ControlLabel::AddTo(CastMemberDialog* dialog) {
    SetItem(dialog->AddText(kBlank, position.x, position.y, id, color, font, justify, size.w));
    if (item) item->SetColor2(shadowColor);
    ShowText(text);
}

int ControlLabel::GetW() const {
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
