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
    static std::u16string Entry(const DialogItem* input);
    static void PlaySelectSound();
};

}  // namespace Kv
