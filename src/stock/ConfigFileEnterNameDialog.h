#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/StockLayout.h"

/// `cfg/dentername.cfg`: the labels, inputs and texts of `EnterNameDialog`. Its frame and its buttons are controls of
/// the section "dialog". An image or a font that the file does not name is null.
class KORVANE_API ConfigFileEnterNameDialog : public Kv::StockLayout {
public:
    static constexpr int kLongestName = 12;

    ConfigFileEnterNameDialog(const std::u16string& path, ConfigFile* theme, bool pause);

    // The label of the name
    std::u16string bodyText;
    KvPoint bodyPos;
    Dimension bodySize;
    int bodyJustify = 0;
    Font* bodyFont = nullptr;
    Color bodyColor;
    int bodyShadowDepth = 0;
    Color bodyShadowColor;  ///< For the game; the dialog does not use it.

    // The label of the location
    std::u16string locationText;
    KvPoint locationPos;
    Dimension locationSize;
    int locationJustify = 1;
    Font* locationFont = nullptr;
    Color locationColor;
    int locationShadowDepth = 0;
    Color locationShadowColor;  ///< For the game; the dialog does not use it.

    // For the game; the dialog does not use them.
    Image* okImage = nullptr;
    KvPoint okPos;
    Image* cancelImage = nullptr;
    KvPoint cancelPos;

    // The input of the name
    Font* inputFont = nullptr;
    KvPoint inputPos;
    Dimension inputSize;
    int inputLimit = 1;  ///< From 1 to `kLongestName`.
    Color inputColor;
    Color inputBackColor;

    // The input of the location
    Font* locationInputFont = nullptr;
    KvPoint locationInputPos;
    Dimension locationInputSize;
    int locationInputLimit = 0;
    Color locationInputColor;
    Color locationInputBackColor;

    // The line that shows refusals and the hint
    Font* infoFont = nullptr;
    KvPoint infoPos;
    int infoWidth = 0;
    Color infoColor;
    Color infoShadowColor;  ///< Only its alpha counts: 0 builds the line without a shadow.
    int infoJustify = 1;

    std::u16string enter1;  ///< The hint is this, the limit and `enter2`.
    std::u16string enter2;
    std::u16string cannotBeEmpty;
    std::u16string alreadyInUse;
    bool playClick = false;  ///< Every key plays "AU_KEY_CLICK".

private:
    void ReadNameLabel();
    void ReadLocationLabel();
    void ReadNameInput();
    void ReadLocationInput();
    void ReadInfoLine();
};
