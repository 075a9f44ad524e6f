#pragma once

#include "dialogs/controls/ControlLabel.h"
#include "foundation/Api.h"

/// A box to tick, with its label on the right.
class KORVANE_API ControlCheckBox : public ControlLabel {
public:
    explicit ControlCheckBox(ControlKind controlKind = ControlKind::CheckBox) : ControlLabel(controlKind) {}
    ~ControlCheckBox() override;

    /// False without a text or without an image.
    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    /// Keeps `itemId` and `ticked` as its own.
    virtual void AddTo(CastMemberDialog* dialog, int itemId, bool ticked, bool reportAtOnce);
    /// Box, gap and label; 0 without an image.
    int GetW() const override;
    int GetH() const override;

    Image* image = nullptr;  ///< Owned. Four frames in a row: off, on, and the same two greyed out.
    bool state = false;      ///< Ticked.
    int indent = 8;          ///< The gap between the box and its label.
    bool immediateAction = false;
    int textYOffset = 0;

protected:
    /// The size of one frame of `image`.
    Dimension BoxSize() const;
};
