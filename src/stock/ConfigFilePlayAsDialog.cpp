#include "stock/ConfigFilePlayAsDialog.h"

#include "stock/LayoutReads.h"

ConfigFilePlayAsDialog::ConfigFilePlayAsDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFilePlayAsDialog", path, theme, pause) {
    openSound = Kv::LayoutReads::Open(*this, u"openanim").Text(u"sound", u"none");
    ReadButtons();
    ReadList();

    const Kv::Section text = Kv::LayoutReads::Open(*this, u"text");
    welcomeText = text.Required(u"welcome").Text();
    namePlacement = text.Int(u"placement", 1);
    clickHereText = text.Required(u"clickhere").Text();
}

void ConfigFilePlayAsDialog::ReadButtons() {
    const auto readButton = [this](const std::u16string& section, Image*& image, KvPoint& pos) {
        ReadButton(section, image, pos, Kv::LayoutReads::Open(*this, section).Flag(u"perpixel"));
    };
    readButton(u"okbutton", okImage, okPos);
    readButton(u"cancelbutton", cancelImage, cancelPos);
    readButton(u"deletebutton", deleteImage, deletePos);

    const Kv::Section add = Kv::LayoutReads::Open(*this, u"addbutton");
    if (!add.Text(u"imgname").empty() || !add.Text(u"img").empty()) {
        readButton(add.Name(), addImage, addPos);
    } else {
        // Without an image there is no button, and its other keys do nothing.
        for (const char16_t* key : {u"pos", u"perpixel", u"transparent"}) add.Knows(key);
    }

    ReadButton(u"upbutton", upImage, upPos);
    ReadButton(u"downbutton", downImage, downPos);
}

void ConfigFilePlayAsDialog::ReadList() {
    const Kv::Section list = Kv::LayoutReads::Open(*this, u"playerlist");
    listPos = list.Point(u"pos");
    listSize = list.Size(u"dim");
    textColor = list.Rgb(u"textcol", Color::Black());
    highlightColor = list.Rgb(u"hilightcol", Color::Black());
    backColor = list.Rgb(u"backcol", Color::Black());
    Kv::LayoutReads::ReadFont(*this, list, listFont);
    // The dialog reads the width of the list's scroll buttons, each time it is built.
    list.Knows(u"buttonwidth");
}
