#include "Bubble.h"

#include <cmath>
#include <utility>

namespace {
/// From a kind's first state to the one in which it pops.
constexpr int kStatesToPop = 5;
}  // namespace

Bubble::Bubble(ConfigFile& animation, Kind kind, std::function<void(Bubble&)> onPopped)
    : CastMemberImage(u"", &animation, nullptr, nullptr), _onPopped(std::move(onPopped)) {
    StartAnimation(kind, false);
    DeleteOnRemovedFromCast(true);
    AllowInput(true);
    // The press is all that counts, so the bubble need not follow the mouse until its release.
    AllowTracking(false);
}

bool Bubble::OnPixel(int x, int y) {
    const int radius = GetW() / 2;
    return std::hypot(x - GetX() - radius, y - GetY() - radius) <= radius;
}

void Bubble::OnMouseDown(int /*x*/, int /*y*/, int /*button*/) {
    _popped = true;
    ChangeState(_animation.firstState + kStatesToPop);
    // Reaching the surface in this very frame must not take the pop's place.
    ChangeStateLock(true);
    _onPopped(*this);
}
