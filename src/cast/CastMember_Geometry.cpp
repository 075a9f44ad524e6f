/*
 * Holds a member's place, size and visibility, and reports to its cast the areas that have to be
 * painted again. A change marks the old area, alters the state and then marks the new area.
 * `GetTotalScreenRect` supplies that area: it starts from `_rect`, applies the scale and adds the
 * shadow. The rectangle getters return references to fields that later calls overwrite, so a value
 * to be kept has to be copied.
 */
#include <cstdlib>

#include "app/AnimationManager.h"
#include "app/SceneHost.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/MemberEffects.h"
#include "cast/listeners/DraggingListener.h"

namespace {

/// Where a member goes on one axis to keep its scaled extent inside [0, limit); empty when it is clear of both edges.
std::optional<int> PulledInside(int size, int scaledStart, int scaledSize, int limit) {
    // Half the difference between the sizes, negative when enlarged. With a size of 100 scaled to
    // 200 and a limit of 800, the margin is -50; a scaled start of 650 would end at 850, so the
    // result is 650, which puts the scaled extent at 600 to 800.
    const int margin = (size - scaledSize) / 2;
    if (scaledStart + scaledSize >= limit) return limit - size + margin;
    if (scaledStart < 0) return -margin;
    return std::nullopt;
}

}  // namespace

void CastMember::Show() {
    // A member without a size or a cast stays hidden, so both must be set before this call.
    if (_visible || _rect.IsEmpty() || !_cast) return;
    _visible = true;
    Repaint();
}

void CastMember::Show(bool show) {
    if (show) {
        Show();
    } else {
        Hide();
    }
}

void CastMember::Hide() {
    if (!_visible) return;
    // While still visible, since `Repaint` ignores a hidden member and the old picture would stay
    // on screen.
    Repaint();
    _visible = false;
}

void CastMember::Repaint() {
    if (_visible) SetDirtyRect();
}

void CastMember::SetDirtyRect() {
    if (_visible && _cast) _cast->AddDirtyRect(GetTotalScreenRect(), false);
}

Kv::Rectangle& CastMember::GetDirtyRect() {
    return _dirty ? GetTotalScreenRect() : _emptyRect.SetEmpty();
}

void CastMember::Update(Canvas* canvas, Kv::Rectangle* clip) {
    if (_visible) Paint(canvas, clip);
}

// Returns true only for a member that was not painted, lies off screen and has no host interested
// in such areas; its dirty mark is then dropped. Both painting and leaving it for later return
// false.
bool CastMember::UpdateIfNeeded(Canvas* canvas, Kv::Rectangle* clip, bool force) {
    if (!force) {
        const Kv::Rectangle& area = GetTotalScreenRect();
        if (!_dirty || !area.QuickIntersects(*clip)) {
            if (area.OnScreen() || CheckHostsForOffscreenDirtyRectsEnabled()) return false;
            _dirty = false;
            return true;
        }
    }
    Update(canvas, clip);
    return false;
}

bool CastMember::CheckHostsForOffscreenDirtyRectsEnabled() {
    if (!_animationManager) return false;
    if (_animationManager->OffscreenDirtyRectsEnabled()) return true;

    Kv::SceneHost* host = _animationManager->GetHost();
    // Climbs from host to host until one manager has the option enabled, or the chain ends, which
    // gives false.
    return host && host->GetHostMember()->CheckHostsForOffscreenDirtyRectsEnabled();
}

Kv::Rectangle& CastMember::GetFromRect() {
    return _fromRect.Set(0, 0, _rect.w, _rect.h);
}

Kv::Rectangle& CastMember::GetScaledRect() {
    // This is `_rect` itself, not a copy: changing the result would move the member.
    if (!_useScaledRect || ScaleIsFullSize()) return GetRect();
    return _scaledRect.Set(GetScaledX(), GetScaledY(), GetScaledWidth(), GetScaledHeight());
}

Kv::Rectangle& CastMember::GetShadowRect() {
    _shadowRect = GetScaledRect();
    return _shadowRect.Offset(_effects->shadow.dx, _effects->shadow.dy);
}

Kv::Rectangle& CastMember::GetTotalScreenRect() {
    SetTotalScreenRect();
    return _totalScreenRect;
}

void CastMember::SetTotalScreenRect() {
    _totalScreenRect = GetScaledRect();
    if (_effects->shadow.dx == 0 && _effects->shadow.dy == 0) return;

    const auto dx = static_cast<int16_t>(Kv::ToInt(_scaleX * static_cast<float>(_effects->shadow.dx)));
    const auto dy = static_cast<int16_t>(Kv::ToInt(_scaleY * static_cast<float>(_effects->shadow.dy)));
    // Grows by the shadow's offset in either direction, and shifts only for a negative one. At
    // full scale, (100, 100) with 50 x 20 and a shadow of (-4, 3) becomes (96, 100) with 54 x 23.
    _totalScreenRect.SetDim(_totalScreenRect.w + std::abs(dx), _totalScreenRect.h + std::abs(dy));
    _totalScreenRect.Offset(dx < 0 ? dx : 0, dy < 0 ? dy : 0);
}

void CastMember::SetDimensions(int w, int h) {
    SetDirtyRect();
    _rect.SetDim(w, h);
    SetDirtyRect();
}

void CastMember::Move(int x, int y, bool notify) {
    SetDirtyRect();
    _rect.SetPoint(x, y);
    Repaint();

    if (!_draggingListener) {
        // Nothing touches the member after this hook, so no weak pointer is needed here.
        if (notify) OnMove(x, y, false);
        return;
    }
    const Kv::Weak<CastMember> self = this;
    if (notify) OnMove(x, y, false);
    if (self && _draggingListener && _cast && _cast->GetDragObj()) _draggingListener->OnDrag(this);
}

void CastMember::MoveRel(int dx, int dy) {
    Move(Kv::WrappingAdd(GetX(), dx), Kv::WrappingAdd(GetY(), dy), true);
}

void CastMember::CenterAt(int x, int y, bool notify) {
    Move(Kv::WrappingSubtract(x, _rect.w / 2), Kv::WrappingSubtract(y, _rect.h / 2), notify);
}

bool CastMember::ForceOnScreen(bool apply) {
    if (!apply || !_animationManager) return false;

    // A copy, because the reference may be to `_rect`, which changes below.
    const Kv::Rectangle scaled = GetScaledRect();
    // Not the manager itself, which in a letterbox has the size of the whole screen.
    const Canvas& picture = *_animationManager->GetPaintCanvas();
    const std::optional<int> x = PulledInside(_rect.w, scaled.x, scaled.w, picture.GetW());
    const std::optional<int> y = PulledInside(_rect.h, scaled.y, scaled.h, picture.GetH());
    if (!x && !y) return false;

    SetDirtyRect();
    _rect.SetPoint(x.value_or(_rect.x), y.value_or(_rect.y));
    // Makes the corrected place the home too, so that a cancelled drag does not return to the old
    // one. `OnMove` is not called.
    SetPrevPosition(_rect.x, _rect.y);
    Repaint();
    return true;
}
