#include "stock/ConfigFileEnterNameDialog.h"

#include <algorithm>

#include "stock/LayoutReads.h"

ConfigFileEnterNameDialog::ConfigFileEnterNameDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileEnterNameDialog", path, theme, pause) {
    ReadNameLabel();
    ReadLocationLabel();

    ReadButton(u"okbutton", okImage, okPos);
    ReadButton(u"cancelbutton", cancelImage, cancelPos);

    ReadNameInput();
    ReadLocationInput();
    ReadInfoLine();

    const Kv::Section text = Kv::LayoutReads::Open(*this, u"text");
    enter1 = text.Required(u"enter1").Text();
    enter2 = text.Required(u"enter2").Text();
    cannotBeEmpty = text.Required(u"cannotbeempty").Text();
    alreadyInUse = text.Required(u"alreadyinuse").Text();
    playClick = Kv::LayoutReads::Open(*this, u"sound").Flag(u"playclick");
}

void ConfigFileEnterNameDialog::ReadNameLabel() {
    const Kv::Section label = Kv::LayoutReads::Open(*this, u"bodytext");
    bodyText = label.Required(u"str").Text();
    bodyPos = label.Point(u"pos");
    bodySize = label.Size(u"dim");
    bodyJustify = label.RequiredInt(u"justify");
    Kv::LayoutReads::ReadFont(*this, label, bodyFont);
    bodyColor = label.Rgb(u"col", Color::Black());
    bodyShadowDepth = label.RequiredInt(u"shadowdepth");
    bodyShadowColor = label.Rgb(u"shadowcol", Color::Black());
}

void ConfigFileEnterNameDialog::ReadLocationLabel() {
    const Kv::Section label = Kv::LayoutReads::Open(*this, u"bodytextlocation");
    locationText = label.Text(u"str");
    locationPos = label.Point(u"pos");
    locationSize = label.Size(u"dim");
    locationJustify = label.Int(u"justify", 1);
    Kv::LayoutReads::ReadFont(*this, label, locationFont);
    locationColor = label.Rgb(u"col", Color::White());
    locationShadowDepth = label.Int(u"shadowdepth", 0);
    locationShadowColor = label.Rgb(u"shadowcol", Color::Black());
}

void ConfigFileEnterNameDialog::ReadNameInput() {
    ReadInput(u"textinput", inputFont, inputPos, inputSize, inputLimit, inputColor, inputBackColor);
    inputLimit = std::clamp(inputLimit, 1, kLongestName);
}

void ConfigFileEnterNameDialog::ReadLocationInput() {
    const Kv::Section input = Kv::LayoutReads::Open(*this, u"textinputlocation");
    locationInputPos = input.Point(u"pos");
    locationInputSize = input.Size(u"dim");
    locationInputLimit = input.Int(u"limit", 14);
    Kv::LayoutReads::ReadFont(*this, input, locationInputFont);
    locationInputColor = input.Rgb(u"col", Color::White());
    locationInputBackColor = input.Rgb(u"backcol", Color::Black());
}

void ConfigFileEnterNameDialog::ReadInfoLine() {
    ReadLabel(u"info", infoFont, infoPos, infoWidth, infoColor, infoShadowColor);
    infoJustify = Kv::LayoutReads::Open(*this, u"info").Int(u"justify", 1);
}
