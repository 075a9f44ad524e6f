#include "stock/ConfigFileFormDialog.h"

namespace Kv {
namespace {

constexpr std::u16string_view kTitleLineKeys[] = {u"pos", u"dim", u"justify", u"col", u"shadowdepth", u"shadowcol"};

}  // namespace

ConfigFileFormDialog::ConfigFileFormDialog(const std::u16string& typeLabel, const std::u16string& path,
                                           ConfigFile* theme, bool pause, bool optional)
    : StockLayout(typeLabel, path, theme, pause, optional) {
    ReadTitleLine();

    ReadButton(u"okbutton", okImage, okPos);
    ReadButton(u"cancelbutton", cancelImage, cancelPos);

    ReadInput(u"textinput", inputFont, inputPos, inputSize, inputLimit, inputColor, inputBackColor);
    ReadInput(u"textinput2", input2Font, input2Pos, input2Size, input2Limit, input2Color, input2BackColor);
    ReadLabel(u"info", infoFont, infoPos, infoWidth, infoColor, infoShadowColor);
    ReadLabel(u"info2", info2Font, info2Pos, info2Width, info2Color, info2ShadowColor);

    ReportUnknownKeys(u"bodytext", {kTitleLineKeys, ConfigFile::kFontKeys});
    for (const char16_t* section : {u"okbutton", u"cancelbutton"}) ReportUnknownKeys(section, {kButtonKeys});
    for (const char16_t* section : {u"textinput", u"textinput2"})
        ReportUnknownKeys(section, {kInputKeys, ConfigFile::kFontKeys});
    // Each layout reports [info] itself: only one of the dialogs reads how it is justified.
    ReportUnknownKeys(u"info2", {kLabelKeys, ConfigFile::kFontKeys});
}

void ConfigFileFormDialog::ReadTitleAndRefusal() {
    titleText = ReadText(u"title");
    notValidText = ReadText(u"notvalid");
}

void ConfigFileFormDialog::ReadTitleLine() {
    const std::u16string section = u"bodytext";
    bodyPos = ReadPos(section);
    bodySize = ReadSize(section);
    bodyJustify = ReadRequired(section, u"justify").ToInt();
    bodyFont = ReadFont(section);
    bodyColor = ReadColor(section, u"col");
    bodyShadowDepth = ReadRequired(section, u"shadowdepth").ToInt();
    bodyShadowColor = ReadColor(section, u"shadowcol");
}

std::u16string ConfigFileFormDialog::ReadText(const std::u16string& key) const {
    return ReadRequired(u"text", key).Text();
}

}  // namespace Kv
