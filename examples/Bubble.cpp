#include "Bubble.h"

#include <cmath>
#include <utility>

#include "app/Korvane.h"
#include "audio/Sound.h"
#include "graphics/Image.h"
#include "graphics/SdlSurface.h"

namespace {

constexpr int kPriority = 100;
constexpr int kMaxDrift = 80;

}  // namespace

Bubble::Bubble(Cast* cast, Image& picture, uint32_t riseMs, std::function<void()> onPopped)
    : CastMember(cast, 0, 0, kPriority), _picture(picture), _onPopped(std::move(onPopped)) {
    Korvane& app = *Korvane::GetApp();
    const int x = Korvane::RandInt(kMaxDrift, app.GetAppWidth() - picture.GetW() - kMaxDrift);

    SetName(u"Bubble");
    SetDimensions(picture.GetW(), picture.GetH());
    DeleteOnRemovedFromCast(true);
    AllowInput(true);
    Move(x, app.GetAppHeight(), false);
    Show();
    MoveTo(x + Korvane::RandInt(-kMaxDrift, kMaxDrift), -picture.GetH(), riseMs, false, 0);
}

void Bubble::Paint(Canvas* canvas, Kv::Rectangle* clip) {
    const Kv::ScopedClip clipped(*canvas, clip);
    _picture.Blit(canvas, GetX(), GetY());
}

bool Bubble::OnPixel(int x, int y) {
    const int radius = GetW() / 2;
    return std::hypot(x - GetX() - radius, y - GetY() - radius) <= radius;
}

void Bubble::OnMouseDown(int, int, int) {
    Sound::Play(u"POP");
    SetCast(nullptr);
    _onPopped();
}
