#include "dialogs/DialogHandle.h"

#include "cast/Cast.h"
#include "cast/CastDialog.h"
#include "cast/MemberDeletion.h"

namespace Kv {

void RetireDialog(CastMember* dialog) {
    if (!dialog) return;

    const Weak<CastMember> member = dialog;
    if (Cast* cast = dialog->GetCast()) cast->ReleaseDialog(dynamic_cast<CastDialog*>(dialog), true);
    // Whoever heard of the detachment may have deleted the dialog, or its cast.
    DeleteThroughCast(member);
}

}  // namespace Kv
