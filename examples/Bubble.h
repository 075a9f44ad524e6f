#pragma once

#include <functional>

#include "app/AnimationManager.h"
#include "cast/CastMember.h"

class Image;

/// A bubble that rises from below the screen, and leaves the cast when it is popped or has reached the top.
class Bubble : public CastMember {
public:
    /// `picture` must outlive the bubble. The cast owns the bubble.
    Bubble(Cast* cast, Image& picture, uint32_t riseMs, std::function<void()> onPopped);

    void Paint(Canvas* canvas, Kv::Rectangle* clip) override;
    bool OnPixel(int x, int y) override;
    /// A member normally takes no input while it moves.
    bool PreventInput() override { return GetAnimationManager()->PauseMode(); }
    void OnMouseDown(int x, int y, int button) override;
    void MoveEnded() override { SetCast(nullptr); }

private:
    Image& _picture;
    std::function<void()> _onPopped;
};
