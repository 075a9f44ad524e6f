#pragma once

#include "dialogs/CastMemberDialog.h"
#include "foundation/Api.h"

/// A dialog whose size and background are one image. Its buttons stay where they were put, and act by their exit
/// codes: 0 only reports the click, `kConfirm` confirms, `kCancel` rolls back, and any other just closes.
class KORVANE_API CastMemberDialogImage : public CastMemberDialog {
public:
    CastMemberDialogImage(Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener);

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::DialogImage; }

    /// Shows the dialog at the size of its back image; without one it only logs. The first and the last argument are
    /// not used. At (`kCentered`, `kCentered`) a resizable dialog stays where its layout put it.
    virtual void Show(int unused, int timeOut, int x, int y, bool onTop, int alsoUnused);
    using CastMemberDialog::Show;

    /// Unlike a plain dialog, it takes a release also while `RefuseMouse` holds.
    bool MouseUp(int x, int y, int button) override;
    /// A confirm leaves out the immediate items, which have reported already.
    bool ProcessDialogClosing(DialogItem* item, int button) override;
    void UpdateBackground() override;

protected:
    void KeyCanvas() override;
    bool ClickItem(DialogItem& item, int button) override;

private:
    void AddSpecifiedButtons();
};
