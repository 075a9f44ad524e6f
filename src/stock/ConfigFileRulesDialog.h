#pragma once

#include <string>
#include <vector>

#include "dialogs/controls/ControlButton.h"
#include "foundation/Api.h"
#include "stock/StockLayout.h"

/// The layout and the pages of `RulesDialog`: cfg/drules.cfg. Its section [dialog] gives the frame. The picture and
/// the fonts may be null.
class KORVANE_API ConfigFileRulesDialog : public Kv::StockLayout {
public:
    ConfigFileRulesDialog(const std::u16string& path, ConfigFile* theme, bool pause);

    // [background]
    int pages = 0;
    Image* rulesImage = nullptr;  ///< One frame for each page, in a row.
    KvPoint rulesImagePos;
    bool rulesPerPixel = false;

    ControlButton doneButton;  ///< [donebutton]
    ControlButton nextButton;  ///< [nextbutton]
    ControlButton prevButton;  ///< [prevbutton]

    // [title]
    Font* titleFont = nullptr;
    Color titleColor;
    KvPoint titlePos;
    int titleWidth = 0;
    int titleJustify = 0;
    Color titleShadowColor;  ///< For the game.
    int titleShadowDepth = 1;

    // [text]
    Font* ruleFont = nullptr;
    Color ruleColor;
    KvPoint rulePos;
    Dimension ruleSize;
    int ruleJustify = 0;
    Color ruleShadowColor;  ///< For the game.
    int ruleShadowDepth = 1;

    /// The keys "title" and "rule" of [page1], [page2] and so on.
    std::vector<std::u16string> pageTitles;
    std::vector<std::u16string> pageRules;

private:
    void ReadPicture();
    void ReadTitleStyle();
    void ReadRuleStyle();
    void ReadPages();
};
