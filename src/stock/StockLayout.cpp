#include "stock/StockLayout.h"

#include "graphics/Font.h"
#include "graphics/Image.h"

namespace Kv {

StockLayout::StockLayout(const std::u16string& typeLabel, const std::u16string& path, ConfigFile* theme, bool pause,
                         bool optional)
    : ConfigFile(path, theme, pause, /*plain=*/false, /*twinRequired=*/false, optional) {
    _typeLabel = typeLabel;
}

StockLayout::~StockLayout() {
    for (Font* font : _fonts) SafeFontDelete(font);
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

}  // namespace Kv
