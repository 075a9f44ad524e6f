#pragma once

#include <string>

#include "dialogs/CastMemberDialogResizable.h"
#include "foundation/Api.h"

namespace Kv {

/// What the stock dialogs have in common. One whose layout has no background control is never shown: with its file
/// missing, it would hold all input and have no button to close it.
class KORVANE_API StockDialog : public CastMemberDialogResizable {
public:
    StockDialog(ConfigFile* layout, Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener);
    ~StockDialog() override;

    bool PreShow() override;

protected:
    /// The exit code of a button that only reports its click.
    static constexpr int kStaysOpen = 0;

    /// For a dialog whose layout's file holds no other dialog, which each of the stock dialogs but the tell-a-friend
    /// form calls as it is made: once the dialog has been shown, or destroyed unshown, the sections of that file that
    /// nothing has asked about are named when the file is gone. A file that holds dialogs that are shown only on some
    /// event, as the menu's and the tell-a-friend form's do, would name theirs.
    void OwnsLayoutFile() { _ownsLayoutFile = true; }

    /// The trimmed text of an input; empty for null.
    static std::u16string Entry(const DialogItem* input);
    static void PlaySelectSound();

private:
    /// Once a dialog made from a stock layout is first shown, or goes without being shown: judges what the layout's
    /// readers have read, the game's class derived from the dialog included. The sections of its file that nothing
    /// has asked about are named when the file is gone, if the dialog owns it.
    KORVANE_INTERNAL void JudgeLayout();

    Kv::Weak<ConfigFile> _layout;
    bool _ownsLayoutFile = false;
};

}  // namespace Kv
