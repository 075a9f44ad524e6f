#pragma once

#include "dialogs/controls/ControlLabel.h"
#include "foundation/Api.h"

/// A box of `size` to type a line into. Its id is 6 unless its section gives another.
class KORVANE_API ControlInput : public ControlLabel {
public:
    ControlInput();

    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    /// Keeps `itemId` as its own.
    virtual void AddTo(CastMemberDialog* dialog, int itemId);
    int GetW() const override { return size.w; }
    int GetH() const override { return size.h; }

    Color backColor;
    int limit = 12;  ///< In characters.
    bool alphaNumeric = true;
};
