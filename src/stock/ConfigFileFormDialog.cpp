#include "stock/ConfigFileFormDialog.h"

#include "stock/LayoutReads.h"

namespace Kv {
namespace {

void ReadTitleLine(ConfigFileFormDialog& form) {
    const Section line = LayoutReads::Open(form, u"bodytext");
    form.bodyPos = line.Point(u"pos");
    form.bodySize = line.Size(u"dim");
    form.bodyJustify = line.RequiredInt(u"justify");
    LayoutReads::ReadFont(form, line, form.bodyFont);
    form.bodyColor = line.Rgb(u"col", Color::Black());
    form.bodyShadowDepth = line.RequiredInt(u"shadowdepth");
    form.bodyShadowColor = line.Rgb(u"shadowcol", Color::Black());
}

}  // namespace

ConfigFileFormDialog::ConfigFileFormDialog(const std::u16string& typeLabel, const std::u16string& path,
                                           ConfigFile* theme, bool pause, bool optional)
    : StockLayout(typeLabel, path, theme, pause, optional) {
    ReadTitleLine(*this);

    ReadButton(u"okbutton", okImage, okPos);
    ReadButton(u"cancelbutton", cancelImage, cancelPos);

    ReadInput(u"textinput", inputFont, inputPos, inputSize, inputLimit, inputColor, inputBackColor);
    ReadInput(u"textinput2", input2Font, input2Pos, input2Size, input2Limit, input2Color, input2BackColor);
    ReadLabel(u"info", infoFont, infoPos, infoWidth, infoColor, infoShadowColor);
    ReadLabel(u"info2", info2Font, info2Pos, info2Width, info2Color, info2ShadowColor);
}

void ConfigFileFormDialog::ReadTitleAndRefusal() {
    titleText = ReadText(u"title");
    notValidText = ReadText(u"notvalid");
}

std::u16string ConfigFileFormDialog::ReadText(const std::u16string& key) {
    return LayoutReads::Open(*this, u"text").Required(key).Text();
}

}  // namespace Kv
