#pragma once

#include <vector>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "graphics/transitions/ScreenTransition.h"

/// The new picture appears block by block, in shuffled order. The listener's frame values are -1 and -1.
class KORVANE_API ScreenTransitionPixels : public ScreenTransition {
public:
    /// A `block` of fewer than 8 pixels becomes 3 x 3. With `twoPhases`, the first half of the time covers the old
    /// picture with blocks of `color`; at half time, half of the new picture's blocks are there at once.
    ScreenTransitionPixels(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener,
                           const Dimension& block, bool twoPhases, const Color& color);

    void TransitionBegin() override;
    void DoIt(Canvas* canvas, Kv::Rectangle* rect) override;
    void TransitionEnded() override;

private:
    void Draw(Canvas& canvas, const Kv::Rectangle* rect, double progress) const;
    /// Draws the first `count` blocks from `picture`, or in the colour when that is null.
    void DrawBlocks(Canvas& canvas, int count, const Canvas* picture) const;

    std::vector<int> _order;
    Dimension _block;
    int _columns;
    bool _twoPhases;
    Color _color;
};
