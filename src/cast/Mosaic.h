#pragma once

class Canvas;

namespace Kv {

/// Turns the top-left `width` x `height` pixels of `canvas` into square blocks, which get larger and darker as `alpha`
/// falls from 255. It stands in for a blended fade on slow machines.
void PaintMosaic(Canvas& canvas, int width, int height, int alpha);

}  // namespace Kv
