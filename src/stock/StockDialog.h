#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dialogs/CastMemberDialogResizable.h"
#include "foundation/Api.h"
#include "foundation/Weak.h"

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

    /// The trimmed text of an input; empty for null.
    static std::u16string Entry(const DialogItem* input);
    static void PlaySelectSound();

private:
    friend class LayoutReads;

    /// Once the dialog is first shown, or goes without being shown: judges the keys that the readers have read of the
    /// stock layout's sections and of the sections of the controls that the dialog loads itself, the game's class
    /// derived from the dialog included. The sections of the layout's file that nothing has asked about are named when
    /// the file is gone, if the dialog owns it.
    KORVANE_INTERNAL void JudgeLayout();

    Kv::Weak<ConfigFile> _layout;
    /// The sections of the controls that the dialog has loaded itself, still to be judged.
    std::vector<std::pair<Kv::Weak<ConfigFile>, std::u16string>> _loadedSections;
    bool _ownsLayoutFile = false;
};

}  // namespace Kv
