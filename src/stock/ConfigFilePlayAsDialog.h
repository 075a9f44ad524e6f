#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/StockLayout.h"

/// `cfg/dplayas.cfg`: the buttons, the list and the texts of `PlayAsDialog`. An image or a font that the file does not
/// name is null.
class KORVANE_API ConfigFilePlayAsDialog : public Kv::StockLayout {
public:
    ConfigFilePlayAsDialog(const std::u16string& path, ConfigFile* theme, bool pause);

    std::u16string openSound;  ///< For the game; the library does not play it.

    Image* okImage = nullptr;
    KvPoint okPos;
    Image* cancelImage = nullptr;
    KvPoint cancelPos;
    Image* deleteImage = nullptr;
    KvPoint deletePos;
    Image* addImage = nullptr;  ///< Without it, the list begins with a row that adds a player.
    KvPoint addPos;
    Image* upImage = nullptr;
    KvPoint upPos;
    Image* downImage = nullptr;
    KvPoint downPos;

    KvPoint listPos;
    Dimension listSize;
    Color textColor;
    Color highlightColor;
    Color backColor;
    Font* listFont = nullptr;

    std::u16string welcomeText;    ///< The greeting of the menu's player label.
    int namePlacement = 1;         ///< 0 puts the name before the greeting.
    std::u16string clickHereText;  ///< Of the row that adds a player.

private:
    void ReadButtons();
    void ReadList();
};
