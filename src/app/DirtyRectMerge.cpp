#include "app/DirtyRectMerge.h"

#include <algorithm>
#include <cstddef>

#include "foundation/Rectangle.h"

// Merging only ever makes rectangles larger, so the result is the same in whatever order touching pairs are found.
// That allows a sweep from left to right in place of comparing every pair.

namespace Kv {
namespace {

/// A union of rectangles. All four edges are inclusive, so that neighbours touch.
struct Box {
    int left, top, right, bottom;
    size_t place;  // In the list, of its earliest part.

    bool Touches(const Box& other) const {
        return top <= other.bottom && bottom >= other.top && left <= other.right && right >= other.left;
    }

    void Absorb(const Box& other) {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
        place = std::min(place, other.place);
    }
};

/// In a crowd the first box soon covers the scene and absorbs the rest, which leaves little to sort.
std::vector<Box> BoxesOf(const std::vector<Rectangle*>& rects) {
    std::vector<Box> boxes;
    for (size_t place = 0; place < rects.size(); ++place) {
        const Rectangle* rect = rects[place];
        if (!rect) continue;

        const Box box{rect->x, rect->y, rect->x + rect->w, rect->y + rect->h, place};
        if (!boxes.empty() && boxes.front().Touches(box)) {
            boxes.front().Absorb(box);
        } else {
            boxes.push_back(box);
        }
    }
    return boxes;
}

/// Merges each box with those that reach as far right as its left edge. A union may come to touch a box that the sweep
/// has already passed, so there is more to do whenever this answers true.
bool Sweep(std::vector<Box>& boxes) {
    std::ranges::sort(boxes, {}, &Box::left);

    std::vector<Box> open;
    size_t passed = 0;  // Finished boxes are written back over those already read.
    for (Box box : boxes) {
        const int line = box.left;
        size_t stillOpen = 0;
        for (const Box& other : open) {
            if (box.Touches(other)) {
                box.Absorb(other);
            } else if (other.right < line) {
                boxes[passed++] = other;
            } else {
                open[stillOpen++] = other;
            }
        }
        open.resize(stillOpen);
        open.push_back(box);
    }

    const size_t countBefore = boxes.size();
    boxes.resize(passed);
    boxes.insert(boxes.end(), open.begin(), open.end());
    return boxes.size() < countBefore;
}

}  // namespace

void MergeDirtyRects(std::vector<Rectangle*>& rects) {
    if (rects.size() < 2) return;

    std::vector<Box> boxes = BoxesOf(rects);
    while (Sweep(boxes)) {
    }
    std::ranges::sort(boxes, {}, &Box::place);

    auto box = boxes.begin();
    size_t kept = 0;
    for (size_t place = 0; place < rects.size(); ++place) {
        Rectangle* rect = rects[place];
        if (box != boxes.end() && box->place == place) {
            rect->Set(box->left, box->top, box->right - box->left, box->bottom - box->top);
            ++box;
        } else if (rect) {
            delete rect;
            continue;
        }
        rects[kept++] = rect;
    }
    rects.resize(kept);
}

}  // namespace Kv
