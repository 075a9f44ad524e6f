#pragma once

#include "dialogs/CastMemberDialogResizable.h"
#include "foundation/Api.h"

/// A dialog for a game's own menus, which arranges the buttons, check boxes, inputs, labels and radios of its layout
/// by itself. With "orientation" 1 they form a centred column below the text; otherwise a row along the bottom, which
/// fills from the right. Other controls stay where their sections put them.
class KORVANE_API MenuDialog : public CastMemberDialogResizable {
public:
    /// Reads nothing: pass `layout` to `Init` again.
    MenuDialog(ConfigFile* layout, Cast* cast, int id, DialogListener* listener);

    int RepositionControls(int top, int width) override;
};
