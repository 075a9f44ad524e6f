#pragma once

#include <vector>

namespace Kv {

class Rectangle;

/// Replaces rectangles that overlap or touch by their union, until no two do. Each union takes the place of the
/// earliest of its parts, and the other parts are deleted. Null entries are left alone.
void MergeDirtyRects(std::vector<Rectangle*>& rects);

}  // namespace Kv
