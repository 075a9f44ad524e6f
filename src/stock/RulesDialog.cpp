/*
 * Builds a paged dialog from a layout's parallel lists of titles and rules, and turns its pages in
 * place. Construction adds the done button first, then the turning buttons and the page items as
 * the page count asks. A click goes through DialogButtonClicked to ShowPage, which rewrites the
 * existing items rather than making new ones. They share currentPage, which counts from 1 while
 * the lists and the picture's frames count from 0.
 */
#include "stock/RulesDialog.h"

#include <algorithm>

#include "dialogs/DialogItem.h"
#include "dialogs/TextFonts.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/LayoutReads.h"

namespace {

constexpr int kPictureId = -1;

}  // namespace

RulesDialog::RulesDialog(ConfigFileRulesDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                         DialogListener* listener)
    : StockDialog(layout, cast, id, attributes, listener), config(layout) {
    Kv::LayoutReads::OwnFile(*this);
    SetName(u"RulesDialog");
    // Named with its class because virtual dispatch in a constructor stops here: an override in a
    // derived class is not run by this call.
    RulesDialog::AddItems();
}

void RulesDialog::AddItems() {
    config->doneButton.AddTo(this, kDoneId, kConfirm);
    if (config->pages > 1) AddTurningButtons();
    if (config->pages > 0) AddPageItems();
}

void RulesDialog::AddTurningButtons() {
    config->nextButton.AddTo(this, kNextId, kStaysOpen);
    config->prevButton.AddTo(this, kPreviousId, kStaysOpen);
    _nextItem = config->nextButton.GetItem();
    _previousItem = config->prevButton.GetItem();
    // The dialog opens on page 1 without going through ShowPage, so the button for going back has
    // to be switched off here.
    if (_previousItem) _previousItem->SetInactive(true);
}

void RulesDialog::AddPageItems() {
    const ConfigFileRulesDialog& book = *config;
    const std::u16string& title = book.pageTitles[currentPage - 1];
    const std::u16string& rule = book.pageRules[currentPage - 1];

    pictureItem =
        AddImage(book.rulesImage, book.rulesImagePos.x, book.rulesImagePos.y, book.pages, 0, true, kPictureId, 1, 0);
    const Kv::TextFonts::Adding titleText(*this, Kv::LayoutReads::FontFrom(book, book.titleFont));
    titleItem = AddText(title, book.titlePos.x, book.titlePos.y, 0, book.titleColor, book.titleFont, book.titleJustify,
                        book.titleWidth);
    const Kv::TextFonts::Adding ruleText(*this, Kv::LayoutReads::FontFrom(book, book.ruleFont));
    ruleItem = AddTextBox(rule, book.rulePos.x, book.rulePos.y, book.ruleColor, book.ruleFont, book.ruleJustify,
                          book.ruleSize, Kv::VerticalJustification::Center, 0);
    Inscribe(titleItem, title, book.titleShadowDepth);
    Inscribe(ruleItem, rule, book.ruleShadowDepth);
}

void RulesDialog::DialogButtonClicked(int /*dialogId*/, int itemId, int /*button*/) {
    PlaySelectSound();
    // No bounds check is needed here, since ShowPage clamps: on page 3 of 3, next asks for 4 and
    // stays at 3.
    if (itemId == kNextId) ShowPage(currentPage + 1);
    if (itemId == kPreviousId) ShowPage(currentPage - 1);
}

void RulesDialog::ShowPage(int page) {
    // std::clamp needs its upper bound to be no lower than 1, and the lists would have no entry to
    // show.
    if (config->pages < 1) return;

    currentPage = std::clamp(page, 1, config->pages);
    if (_previousItem) _previousItem->SetInactive(currentPage == 1);
    if (_nextItem) _nextItem->SetInactive(currentPage == config->pages);

    const int index = currentPage - 1;
    if (titleItem) titleItem->SetText(config->pageTitles[index]);
    if (ruleItem) ruleItem->SetText(config->pageRules[index]);
    if (pictureItem) pictureItem->SetFrame(index, 0);
}
