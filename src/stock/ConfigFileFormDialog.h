#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/StockLayout.h"

namespace Kv {

/// What the layouts of the dialogs with a title line and two labelled text inputs have in common. The section
/// [dialog] gives the frame and the buttons. Any image or font may be null.
class KORVANE_API ConfigFileFormDialog : public StockLayout {
public:
    // [bodytext]: the title line
    KvPoint bodyPos;
    Dimension bodySize;  ///< Only the width counts.
    int bodyJustify = 0;
    Font* bodyFont = nullptr;
    Color bodyColor;
    int bodyShadowDepth = 0;
    Color bodyShadowColor;  ///< For the game.

    // [okbutton] and [cancelbutton]: for the game
    Image* okImage = nullptr;
    KvPoint okPos;
    Image* cancelImage = nullptr;
    KvPoint cancelPos;

    // [textinput]: the first input
    Font* inputFont = nullptr;
    KvPoint inputPos;
    Dimension inputSize;
    int inputLimit = 0;
    Color inputColor;
    Color inputBackColor;

    // [textinput2]: the second input
    Font* input2Font = nullptr;
    KvPoint input2Pos;
    Dimension input2Size;
    int input2Limit = 0;
    Color input2Color;
    Color input2BackColor;

    // [info]: the first input's label
    Font* infoFont = nullptr;
    KvPoint infoPos;
    int infoWidth = 0;
    Color infoColor;
    Color infoShadowColor;  ///< An alpha of 0 takes the shadow off every label. The colour is not used.

    // [info2]: the second input's label
    Font* info2Font = nullptr;
    KvPoint info2Pos;
    int info2Width = 0;
    Color info2Color;
    Color info2ShadowColor;  ///< For the game.

    // [text]
    std::u16string titleText;
    std::u16string notValidText;

protected:
    /// Reads the sections before [text]. A layout reads its own sections next, then `ReadTitleAndRefusal`, then its
    /// further texts, so that the keys are read, and missing ones reported, in the file's order.
    ConfigFileFormDialog(const std::u16string& typeLabel, const std::u16string& path, ConfigFile* theme, bool pause,
                         bool optional);

    /// [text] "title" and "notvalid".
    void ReadTitleAndRefusal();
    /// A required key of [text].
    std::u16string ReadText(const std::u16string& key);
};

}  // namespace Kv
