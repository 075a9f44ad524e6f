#pragma once

#include "dialogs/controls/ControlCheckBox.h"
#include "foundation/Api.h"

/// A radio button. Those that share an id form a group, in which the sub id tells them apart.
class KORVANE_API ControlRadio : public ControlCheckBox {
public:
    explicit ControlRadio(ControlKind controlKind = ControlKind::Radio) : ControlCheckBox(controlKind) {}

    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    using ControlCheckBox::AddTo;
    void AddTo(CastMemberDialog* dialog) override;
    /// Keeps `itemId` and `itemSubId` as its own.
    virtual void AddTo(CastMemberDialog* dialog, int itemId, int itemSubId, bool selected, bool reportAtOnce);

    bool immediate = true;  ///< Stands in for `immediateAction`; no key changes it.
    int subId = 0;

protected:
    /// Makes one radio button at `position`, which becomes the control's item.
    void AddRadio(CastMemberDialog* dialog, const std::u16string& label, int itemSubId, bool selected,
                  bool reportAtOnce);
};
