#pragma once

#include "dialogs/controls/Control.h"
#include "foundation/Api.h"

/// An image button.
class KORVANE_API ControlButton : public Control {
public:
    ControlButton() : Control(ControlKind::Button) {}
    ~ControlButton() override;

    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    /// Keeps `itemId` as its own.
    virtual void AddTo(CastMemberDialog* dialog, int itemId, int itemExitCode);
    /// The size of one frame; 0 without an item.
    int GetW() const override;
    int GetH() const override;

    Image* image = nullptr;  ///< Owned. Four frames in a row: normal, pressed, pointed at and greyed out.
    int exitCode = 1;        ///< 0 leaves the dialog open, 1 confirms, 2 cancels, and any other only closes.
    bool enter = false;      ///< The Enter key presses it.
    bool esc = false;        ///< The Esc key presses it.
};
