/*
 * Reads the fields of a stock dialog's layout from the sections of a configuration file and keeps
 * the images and fonts alive for them. The readers open their section through LayoutReads, which
 * is how the section comes to be judged later for keys that nobody read. ReadButton, ReadInput and
 * ReadLabel are built from the single-value readers and fill the caller's fields by reference.
 */
#include "stock/StockLayout.h"

#include "dialogs/controls/Control.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "stock/LayoutReads.h"

namespace Kv {

StockLayout::StockLayout(const std::u16string& typeLabel, const std::u16string& path, ConfigFile* theme, bool pause,
                         bool optional)
    : ConfigFile(path, theme, pause, /*plain=*/false, /*twinRequired=*/false, optional),
      _reads(std::make_unique<LayoutReads>()) {
    _typeLabel = typeLabel;
}

StockLayout::~StockLayout() {
    // The destructor's body runs before the members are destroyed, so `_reads` still exists for
    // this last report.
    LayoutReads::ReportKeys(*this);
    // Fonts are held weakly and need this loop, while the images go with their unique_ptr.
    for (Font* font : _fonts) SafeFontDelete(font);
}

bool StockLayout::ReadControl(Control& control, const std::u16string& section) {
    // Judged with the other sections that the readers open, once what a game's layout reads of it has been read too.
    LayoutReads::Open(*this, section);
    const bool loaded = control.Load(this, section);
    // Recorded even when the load failed; the result is kept aside so that the caller still learns
    // of it.
    _readControls.emplace_back(&control, section);
    return loaded;
}

Image* StockLayout::ReadImage(const std::u16string& section, bool perPixel, int columns, int rows) {
    return LayoutReads::ReadImage(*this, LayoutReads::Open(*this, section), u"imgname", u"img", perPixel, columns,
                                  rows);
}

Image* StockLayout::KeepImage(Image* image) {
    // The returned pointer stays good as the vector grows, because only the unique_ptr moves and
    // not the image. Hand an image over once only: a second entry would delete it again.
    return _images.emplace_back(image).get();
}

Font* StockLayout::ReadFont(const std::u16string& section) {
    return LayoutReads::ReadFont(*this, LayoutReads::Open(*this, section));
}

KvPoint StockLayout::ReadPos(const std::u16string& section) {
    return LayoutReads::Open(*this, section).Point(u"pos", KvPoint(0, 0));
}

Dimension StockLayout::ReadSize(const std::u16string& section) {
    return LayoutReads::Open(*this, section).Size(u"dim", Dimension(0, 0));
}

Color StockLayout::ReadColor(const std::u16string& section, const std::u16string& key, const Color& fallback) {
    return LayoutReads::Open(*this, section).Rgb(key, fallback);
}

MultiType StockLayout::ReadRequired(const std::u16string& section, const std::u16string& key) {
    return LayoutReads::Open(*this, section).Required(key);
}

void StockLayout::ReadButton(const std::u16string& section, Image*& image, KvPoint& pos, bool perPixel) {
    image = ReadImage(section, perPixel);
    pos = ReadPos(section);
}

void StockLayout::ReadInput(const std::u16string& section, Font*& font, KvPoint& pos, Dimension& size, int& limit,
                            Color& color, Color& backColor) {
    pos = ReadPos(section);
    size = ReadSize(section);
    limit = LayoutReads::Open(*this, section).RequiredInt(u"limit");
    LayoutReads::ReadFont(*this, LayoutReads::Open(*this, section), font);
    // No fallback is passed for either colour, so black stands in for one that cannot be read.
    color = ReadColor(section, u"col");
    backColor = ReadColor(section, u"backcol");
}

void StockLayout::ReadLabel(const std::u16string& section, Font*& font, KvPoint& pos, int& width, Color& color,
                            Color& shadowColor) {
    pos = ReadPos(section);
    width = LayoutReads::Open(*this, section).RequiredInt(u"width");
    LayoutReads::ReadFont(*this, LayoutReads::Open(*this, section), font);
    color = ReadColor(section, u"col");
    shadowColor = ReadColor(section, u"shadowcol");
}

}  // namespace Kv
