#pragma once

#include "dialogs/controls/ControlLabel.h"
#include "foundation/Api.h"

/// A text that is wrapped within `size`, from the top. "@" starts a new line.
class KORVANE_API ControlTextBox : public ControlLabel {
public:
    ControlTextBox() : ControlLabel(ControlKind::TextBox) {}

    void AddTo(CastMemberDialog* dialog) override;
    /// 0 without an item.
    int GetW() const override;
    int GetH() const override;
};
