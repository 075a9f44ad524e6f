#pragma once

#include "foundation/Api.h"
#include "stock/StockDialog.h"

class ConfigFileRulesDialog;

/// The game's rules as a little book: each page has a title, a text and a picture.
class KORVANE_API RulesDialog : public Kv::StockDialog {
public:
    static constexpr int kDoneId = 1;
    static constexpr int kNextId = 3;
    static constexpr int kPreviousId = 4;

    /// Starts at the first page. `layout` must outlive the dialog. Lay it out with `Init(layout, u"dialog")`.
    RulesDialog(ConfigFileRulesDialog* layout, Cast* cast, int id, DialogAttributes* attributes,
                DialogListener* listener);

    /// The constructor calls it. One page needs no buttons for turning; without pages there is only the done button.
    virtual void AddItems();
    void DialogButtonClicked(int dialogId, int itemId, int button) override;

protected:
    int currentPage = 1;  ///< Counted from 1.
    ConfigFileRulesDialog* config;
    Kv::Weak<DialogItem> titleItem;
    Kv::Weak<DialogItem> ruleItem;  ///< Null when the first page has no rule.
    Kv::Weak<DialogItem> pictureItem;

private:
    void AddTurningButtons();
    void AddPageItems();
    void ShowPage(int page);

    // The layout's controls know only the items of the dialog that was made last.
    Kv::Weak<DialogItem> _nextItem;
    Kv::Weak<DialogItem> _previousItem;
};
