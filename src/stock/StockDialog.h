#pragma once

#include <string>

#include "dialogs/CastMemberDialogResizable.h"
#include "foundation/Api.h"

namespace Kv {

/// What the stock dialogs have in common. One whose layout has no background control is never shown: with its file
/// missing, it would hold all input and have no button to close it.
class KORVANE_API StockDialog : public CastMemberDialogResizable {
public:
    using CastMemberDialogResizable::CastMemberDialogResizable;

    bool PreShow() override;

protected:
    /// The exit code of a button that only reports its click.
    static constexpr int kStaysOpen = 0;

    /// The trimmed text of an input; empty for null.
    KORVANE_INTERNAL static std::u16string Entry(const DialogItem* input);
    KORVANE_INTERNAL static void PlaySelectSound();
};

/// Lays `dialog` out from the section "dialog" of `layout`, and shows it over the dialog that is up, at the position
/// of its background control. False when it has none, or when its cast refuses it.
bool OpenOnTop(CastMemberDialogResizable& dialog, ConfigFile* layout);
/// The same for a dialog that is laid out already.
bool ShowOnTop(CastMemberDialogResizable& dialog);

}  // namespace Kv
