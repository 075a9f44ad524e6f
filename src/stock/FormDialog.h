#pragma once

#include <string>

#include "foundation/Api.h"
#include "stock/StockDialog.h"

namespace Kv {

class ConfigFileFormDialog;

/// The base of the dialogs with a title line and two labelled text inputs.
///
/// Such a dialog never refuses to close. For a refused entry to be seen, give the confirming button the exit code 0,
/// and close the dialog with `DetachDialog` once the entries are good.
class KORVANE_API FormDialog : public StockDialog {
public:
    static constexpr int kFirstInputId = 10;
    static constexpr int kSecondInputId = 11;

protected:
    FormDialog(ConfigFile* layout, Cast* cast, int id, DialogListener* listener);

    // The items, as `form` places them. A text without a font gives null.

    DialogItem* AddFirstInput(const ConfigFileFormDialog& form);
    DialogItem* AddSecondInput(const ConfigFileFormDialog& form, char16_t mask);
    DialogItem* AddTitleLine(const ConfigFileFormDialog& form);
    DialogItem* AddFirstLabel(const ConfigFileFormDialog& form, const std::u16string& text, int justify);
    DialogItem* AddSecondLabel(const ConfigFileFormDialog& form, const std::u16string& text, int justify);

    static int LabelShadowDepth(const ConfigFileFormDialog& form);
};

}  // namespace Kv
