#include <utility>

#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/CastMemberTooltip.h"
#include "cast/MemberDeletion.h"
#include "foundation/ConfigFile.h"

void CastMember::SetTooltipCfg(const std::u16string& path) {
    if (!path.empty()) SetTooltipCfg(new ConfigFile(path));
}

void CastMember::SetTooltipCfg(ConfigFile* config) {
    if (!config) {
        FreeTooltip(true);
    } else if (config != _tooltipCfg.get()) {
        _tooltipCfg.reset(config);
    }
}

void CastMember::FreeTooltip(bool alsoTooltip) {
    _tooltipCfg.reset();
    if (alsoTooltip) ReleaseTooltip();
}

void CastMember::ReleaseTooltip() {
    _tooltipHidePending = false;
    Kv::DeleteThroughCast(std::exchange(_tooltip, nullptr));
}

void CastMember::OnMouseHover(int x, int y) {
    if (!_tooltipCfg) return;

    // Clearing a cast takes the tooltip off it too, and only the owner is ever put back.
    if (_tooltip && _cast && !_cast->Contains(_tooltip)) ReleaseTooltip();

    _tooltipHidePending = false;
    if (_tooltip) {
        _tooltip->ShowAt(x, y);
    } else if (_cast) {
        _tooltip = new CastMemberTooltip(_cast, u"", x, y, CastMemberTooltip::kPriority, _tooltipCfg.get());
    }
}

void CastMember::OnMouseHoverEnded() {
    if (!_tooltip) return;
    _tooltip->FadeOut(0, _tooltip->GetFadeOutSpeed(), nullptr);
    _tooltipHidePending = true;
}

void CastMember::HideTooltip() {
    _tooltipHidePending = false;
    if (_tooltip) _tooltip->Hide();
}
