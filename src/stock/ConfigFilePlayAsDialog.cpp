#include "stock/ConfigFilePlayAsDialog.h"

namespace {

constexpr std::u16string_view kPerPixelKey[] = {u"perpixel"};
constexpr std::u16string_view kOpenKeys[] = {u"sound"};
/// With the button width, which the dialog reads.
constexpr std::u16string_view kListKeys[] = {u"pos", u"dim", u"textcol", u"hilightcol", u"backcol", u"buttonwidth"};
constexpr std::u16string_view kMessageKeys[] = {u"welcome", u"placement", u"clickhere"};

}  // namespace

ConfigFilePlayAsDialog::ConfigFilePlayAsDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFilePlayAsDialog", path, theme, pause) {
    openSound = Value(u"openanim", u"sound", u"none").Text();
    ReadButtons();
    ReadList();
    welcomeText = ReadRequired(u"text", u"welcome").Text();
    namePlacement = Value(u"text", u"placement", 1).ToInt();
    clickHereText = ReadRequired(u"text", u"clickhere").Text();

    for (const char16_t* section : {u"okbutton", u"cancelbutton", u"deletebutton", u"addbutton"}) {
        ReportUnknownKeys(section, {kButtonKeys, kPerPixelKey});
    }
    for (const char16_t* section : {u"upbutton", u"downbutton"}) ReportUnknownKeys(section, {kButtonKeys});
    ReportUnknownKeys(u"openanim", {kOpenKeys});
    ReportUnknownKeys(u"playerlist", {kListKeys, ConfigFile::kFontKeys});
    ReportUnknownKeys(u"text", {kMessageKeys});
}

void ConfigFilePlayAsDialog::ReadButtons() {
    const auto readButton = [this](const std::u16string& section, Image*& image, KvPoint& pos) {
        ReadButton(section, image, pos, Value(section, u"perpixel", 0.0).ToBool());
    };
    readButton(u"okbutton", okImage, okPos);
    readButton(u"cancelbutton", cancelImage, cancelPos);
    readButton(u"deletebutton", deleteImage, deletePos);

    const std::u16string add = u"addbutton";
    if (!Value(add, u"imgname", u"").Text().empty() || !Value(add, u"img", u"").Text().empty()) {
        readButton(add, addImage, addPos);
    }

    ReadButton(u"upbutton", upImage, upPos);
    ReadButton(u"downbutton", downImage, downPos);
}

void ConfigFilePlayAsDialog::ReadList() {
    const std::u16string section = u"playerlist";
    listPos = ReadPos(section);
    listSize = ReadSize(section);
    textColor = ReadColor(section, u"textcol");
    highlightColor = ReadColor(section, u"hilightcol");
    backColor = ReadColor(section, u"backcol");
    listFont = ReadFont(section);
}
