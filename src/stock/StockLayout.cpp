#include "stock/StockLayout.h"

#include <algorithm>

#include "dialogs/controls/Control.h"
#include "dialogs/controls/ControlNames.h"
#include "foundation/Misses.h"
#include "graphics/Font.h"
#include "graphics/Image.h"

namespace Kv {

bool LoadControl(Control& control, ConfigFile* config, const std::u16string& section, std::span<const KeyTable> extra) {
    const bool loaded = control.Load(config, section);
    const Section keys(*config, section);
    for (const KeyTable later : extra) {
        for (const std::u16string_view key : later) keys.Knows(std::u16string(key));
    }
    ReportUnreadKeys(*config, keys);
    ReportUnknownNames(*config, control, *config, section);
    return loaded;
}

StockLayout::StockLayout(const std::u16string& typeLabel, const std::u16string& path, ConfigFile* theme, bool pause,
                         bool optional)
    : ConfigFile(path, theme, pause, /*plain=*/false, /*twinRequired=*/false, optional) {
    _typeLabel = typeLabel;
}

StockLayout::~StockLayout() {
    for (Font* font : _fonts) SafeFontDelete(font);
}

bool StockLayout::ReadControl(Control& control, const std::u16string& section) {
    const bool loaded = control.Load(this, section);
    ReportUnreadKeys(*this, Section(*this, section));
    _readControls.emplace_back(&control, section);
    return loaded;
}

void StockLayout::ReportControlNames() const {
    if (!GetDebugVarFlag()) return;
    for (const auto& [control, section] : _readControls) ReportUnknownNames(*this, *control, *this, section);
}

void StockLayout::ReportUnknownKeys(const std::u16string& section, std::initializer_list<KeyTable> tables) {
    // Kept whatever this layout's flag says: the dialog that adds the section checks it by its own.
    if (!ListedAsControl(section)) return Kv::ReportUnknownKeys(*this, *this, section, tables);
    for (const KeyTable& table : tables) _ownerKeys.emplace_back(section, table);
}

std::vector<KeyTable> StockLayout::OwnerKeys(const std::u16string& section) const {
    std::vector<KeyTable> tables;
    for (const auto& [owned, table] : _ownerKeys) {
        if (owned == section) tables.push_back(table);
    }
    return tables;
}

bool StockLayout::ListedAsControl(const std::u16string& section) const {
    const std::u16string controls = Value(u"dialog", u"controls", u"").Text();
    if (controls.empty()) return false;
    return std::ranges::any_of(GetKeysInSection(controls),
                               [&](const std::u16string& key) { return Value(controls, key, u"").Text() == section; });
}

Image* StockLayout::ReadImage(const std::u16string& section, bool perPixel, int columns, int rows) {
    return KeepImage(SmartNewImage(section, u"imgname", u"img", perPixel, columns, rows));
}

Image* StockLayout::KeepImage(Image* image) {
    return _images.emplace_back(image).get();
}

Font* StockLayout::ReadFont(const std::u16string& section) {
    return _fonts.emplace_back(GetFont(section));
}

KvPoint StockLayout::ReadPos(const std::u16string& section) const {
    return ValueAsPoint(section, u"pos", KvPoint(0, 0));
}

Dimension StockLayout::ReadSize(const std::u16string& section) const {
    return ValueAsDimension(section, u"dim", Dimension(0, 0));
}

Color StockLayout::ReadColor(const std::u16string& section, const std::u16string& key, const Color& fallback) const {
    return ValueAsColor(section, key, fallback);
}

MultiType StockLayout::ReadRequired(const std::u16string& section, const std::u16string& key) const {
    return Value(section, key, kNoDefault);
}

void StockLayout::ReadButton(const std::u16string& section, Image*& image, KvPoint& pos, bool perPixel) {
    image = ReadImage(section, perPixel);
    pos = ReadPos(section);
}

void StockLayout::ReadInput(const std::u16string& section, Font*& font, KvPoint& pos, Dimension& size, int& limit,
                            Color& color, Color& backColor) {
    pos = ReadPos(section);
    size = ReadSize(section);
    limit = ReadRequired(section, u"limit").ToInt();
    font = ReadFont(section);
    color = ReadColor(section, u"col");
    backColor = ReadColor(section, u"backcol");
}

void StockLayout::ReadLabel(const std::u16string& section, Font*& font, KvPoint& pos, int& width, Color& color,
                            Color& shadowColor) {
    pos = ReadPos(section);
    width = ReadRequired(section, u"width").ToInt();
    font = ReadFont(section);
    color = ReadColor(section, u"col");
    shadowColor = ReadColor(section, u"shadowcol");
}

}  // namespace Kv
