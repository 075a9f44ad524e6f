#include <utility>

#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "foundation/ConfigFile.h"

namespace {

constexpr int kTooltipPriority = 1;

}  // namespace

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
    CastMember* tooltip = std::exchange(_tooltip, nullptr);
    if (!tooltip) return;

    if (Cast* cast = tooltip->GetCast()) {
        cast->SafeDelete(tooltip);
    } else {
        delete tooltip;
    }
}

void CastMember::OnMouseHover(int /*x*/, int /*y*/) {
    if (!_tooltipCfg || !_tooltip) return;
    _tooltipHidePending = false;
    _tooltip->SetPriority(kTooltipPriority, false);
    _tooltip->Show();
}

void CastMember::OnMouseHoverEnded() {
    _tooltipHidePending = _tooltip != nullptr;
}

void CastMember::HideTooltip() {
    _tooltipHidePending = false;
    if (_tooltip) _tooltip->Hide();
}
