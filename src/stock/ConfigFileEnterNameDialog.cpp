#include "stock/ConfigFileEnterNameDialog.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kTextKeys[] = {u"str", u"pos", u"dim", u"justify", u"col", u"shadowdepth", u"shadowcol"};
constexpr std::u16string_view kJustifyKey[] = {u"justify"};
constexpr std::u16string_view kMessageKeys[] = {u"enter1", u"enter2", u"cannotbeempty", u"alreadyinuse"};
constexpr std::u16string_view kSoundKeys[] = {u"playclick"};

}  // namespace

ConfigFileEnterNameDialog::ConfigFileEnterNameDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileEnterNameDialog", path, theme, pause) {
    ReadNameLabel();
    ReadLocationLabel();

    ReadButton(u"okbutton", okImage, okPos);
    ReadButton(u"cancelbutton", cancelImage, cancelPos);

    ReadNameInput();
    ReadLocationInput();
    ReadInfoLine();

    enter1 = ReadRequired(u"text", u"enter1").Text();
    enter2 = ReadRequired(u"text", u"enter2").Text();
    cannotBeEmpty = ReadRequired(u"text", u"cannotbeempty").Text();
    alreadyInUse = ReadRequired(u"text", u"alreadyinuse").Text();
    playClick = Value(u"sound", u"playclick", 0.0).ToBool();

    for (const char16_t* section : {u"bodytext", u"bodytextlocation"})
        ReportUnknownKeys(section, {kTextKeys, ConfigFile::kFontKeys});
    for (const char16_t* section : {u"okbutton", u"cancelbutton"}) ReportUnknownKeys(section, {kButtonKeys});
    for (const char16_t* section : {u"textinput", u"textinputlocation"})
        ReportUnknownKeys(section, {kInputKeys, ConfigFile::kFontKeys});
    ReportUnknownKeys(u"info", {kLabelKeys, kJustifyKey, ConfigFile::kFontKeys});
    ReportUnknownKeys(u"text", {kMessageKeys});
    ReportUnknownKeys(u"sound", {kSoundKeys});
}

void ConfigFileEnterNameDialog::ReadNameLabel() {
    const std::u16string section = u"bodytext";
    bodyText = ReadRequired(section, u"str").Text();
    bodyPos = ReadPos(section);
    bodySize = ReadSize(section);
    bodyJustify = ReadRequired(section, u"justify").ToInt();
    bodyFont = ReadFont(section);
    bodyColor = ReadColor(section, u"col");
    bodyShadowDepth = ReadRequired(section, u"shadowdepth").ToInt();
    bodyShadowColor = ReadColor(section, u"shadowcol");
}

void ConfigFileEnterNameDialog::ReadLocationLabel() {
    const std::u16string section = u"bodytextlocation";
    locationText = Value(section, u"str", u"").Text();
    locationPos = ReadPos(section);
    locationSize = ReadSize(section);
    locationJustify = Value(section, u"justify", 1).ToInt();
    locationFont = ReadFont(section);
    locationColor = ReadColor(section, u"col", Color::White());
    locationShadowDepth = Value(section, u"shadowdepth", 0.0).ToInt();
    locationShadowColor = ReadColor(section, u"shadowcol");
}

void ConfigFileEnterNameDialog::ReadNameInput() {
    ReadInput(u"textinput", inputFont, inputPos, inputSize, inputLimit, inputColor, inputBackColor);
    inputLimit = std::clamp(inputLimit, 1, kLongestName);
}

void ConfigFileEnterNameDialog::ReadLocationInput() {
    const std::u16string section = u"textinputlocation";
    locationInputPos = ReadPos(section);
    locationInputSize = ReadSize(section);
    locationInputLimit = Value(section, u"limit", 14).ToInt();
    locationInputFont = ReadFont(section);
    locationInputColor = ReadColor(section, u"col", Color::White());
    locationInputBackColor = ReadColor(section, u"backcol");
}

void ConfigFileEnterNameDialog::ReadInfoLine() {
    const std::u16string section = u"info";
    ReadLabel(section, infoFont, infoPos, infoWidth, infoColor, infoShadowColor);
    infoJustify = Value(section, u"justify", 1).ToInt();
}
