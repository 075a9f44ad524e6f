/*
 * Adds the items of a form with two inputs, each from its own group of layout fields, and leaves
 * it to the derived dialog to call the adders and keep the pointers they return. Each adder first
 * records where a missing font should have been named, then adds its item. The labels and the
 * title start empty and get their words and shadow from `Inscribe`.
 */
#include "stock/FormDialog.h"

#include "dialogs/DialogItem.h"
#include "dialogs/TextFonts.h"
#include "stock/ConfigFileFormDialog.h"
#include "stock/LayoutReads.h"

namespace Kv {

FormDialog::FormDialog(ConfigFile* layout, Cast* cast, int id, DialogListener* listener)
    : StockDialog(layout, cast, id, nullptr, listener) {}

DialogItem* FormDialog::AddFirstInput(const ConfigFileFormDialog& form) {
    const TextFonts::Adding adding(*this, LayoutReads::FontFrom(form, form.inputFont));
    return AddTextInput(u"", form.inputPos.x, form.inputPos.y, form.inputSize.w, form.inputSize.h, kFirstInputId,
                        form.inputFont, form.inputColor, form.inputBackColor, form.inputLimit, false, 0);
}

// `mask` is passed on to the input as it is: `LoginDialog` gives '*' for its password, while the
// first input uses 0.
DialogItem* FormDialog::AddSecondInput(const ConfigFileFormDialog& form, char16_t mask) {
    const TextFonts::Adding adding(*this, LayoutReads::FontFrom(form, form.input2Font));
    return AddTextInput(u"", form.input2Pos.x, form.input2Pos.y, form.input2Size.w, form.input2Size.h, kSecondInputId,
                        form.input2Font, form.input2Color, form.input2BackColor, form.input2Limit, false, mask);
}

DialogItem* FormDialog::AddTitleLine(const ConfigFileFormDialog& form) {
    const TextFonts::Adding adding(*this, LayoutReads::FontFrom(form, form.bodyFont));
    DialogItem* line = AddText(u"", form.bodyPos.x, form.bodyPos.y, 0, form.bodyColor, form.bodyFont, form.bodyJustify,
                               form.bodySize.w);
    return Inscribe(line, form.titleText, form.bodyShadowDepth);
}

DialogItem* FormDialog::AddFirstLabel(const ConfigFileFormDialog& form, const std::u16string& text, int justify) {
    const TextFonts::Adding adding(*this, LayoutReads::FontFrom(form, form.infoFont));
    DialogItem* label =
        AddText(u"", form.infoPos.x, form.infoPos.y, 0, form.infoColor, form.infoFont, justify, form.infoWidth);
    return Inscribe(label, text, LabelShadowDepth(form));
}

DialogItem* FormDialog::AddSecondLabel(const ConfigFileFormDialog& form, const std::u16string& text, int justify) {
    const TextFonts::Adding adding(*this, LayoutReads::FontFrom(form, form.info2Font));
    DialogItem* label =
        AddText(u"", form.info2Pos.x, form.info2Pos.y, 0, form.info2Color, form.info2Font, justify, form.info2Width);
    // The depth comes from the first label's shadow colour, so that one colour switches the shadow
    // of both labels.
    return Inscribe(label, text, LabelShadowDepth(form));
}

int FormDialog::LabelShadowDepth(const ConfigFileFormDialog& form) {
    // Only the alpha counts: 0 gives depth 0, and 128 gives 1 just as 255 does.
    return form.infoShadowColor.a != 0 ? 1 : 0;
}

}  // namespace Kv
