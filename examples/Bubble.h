#pragma once

#include <functional>

#include "cast/CastMemberImage.h"

/// Something to pop. How it looks, moves and sounds is all in cfg/sprites/bubble.cfg; this class adds the hit.
///
/// It joins the cast on the screen, which owns it, and goes when it has burst or has reached the surface.
class Bubble : public CastMemberImage {
public:
    /// The numbers of the file's Init sections.
    enum Kind { Plain = 1, Pearl = 2, Urchin = 3 };

    /// `animation` must outlive the bubble.
    Bubble(ConfigFile& animation, Kind kind, std::function<void(Bubble&)> onPopped);

    int Points() const { return GetNumber(); }

    bool OnPixel(int x, int y) override;
    /// A member normally takes no input while it moves.
    bool PreventInput() override { return _popped; }
    void OnMouseDown(int x, int y, int button) override;

private:
    std::function<void(Bubble&)> _onPopped;
    bool _popped = false;
};
