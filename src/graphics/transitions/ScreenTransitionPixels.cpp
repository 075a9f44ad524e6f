#include "graphics/transitions/ScreenTransitionPixels.h"

#include <algorithm>
#include <numeric>

#include "foundation/Numbers.h"
#include "foundation/RandomSources.h"
#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"

namespace {

constexpr int kSmallestBlockArea = 8;
constexpr int kFallbackBlockSide = 3;
constexpr int kShufflePasses = 2;

Dimension UsableBlock(const Dimension& block) {
    const bool tooSmall = block.IsEmpty() || int64_t{block.w} * block.h < kSmallestBlockArea;
    if (tooSmall) return {kFallbackBlockSide, kFallbackBlockSide};
    return {std::min(block.w, INT16_MAX), std::min(block.h, INT16_MAX)};
}

int BlocksToCover(int length, int blockLength) {
    return (length + blockLength - 1) / blockLength;
}

}  // namespace

ScreenTransitionPixels::ScreenTransitionPixels(Kv::TransitionStage* manager, Image* image, int ms,
                                               CueListener* listener, const Dimension& block, bool twoPhases,
                                               const Color& color)
    : ScreenTransition(manager, image, ms, listener),
      _block(UsableBlock(block)),
      _columns(BlocksToCover(PictureSize().w, _block.w)),
      _twoPhases(twoPhases),
      _color(color) {
    _order.resize(static_cast<size_t>(_columns) * BlocksToCover(PictureSize().h, _block.h));
    std::iota(_order.begin(), _order.end(), 0);
}

void ScreenTransitionPixels::TransitionBegin() {
    const int last = static_cast<int>(_order.size()) - 1;
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        for (int& entry : _order) std::swap(entry, _order[Kv::Random::RandInt(0, last)]);
    }
    ScreenTransition::TransitionBegin();
}

void ScreenTransitionPixels::DoIt(Canvas* canvas, Kv::Rectangle* rect) {
    const double progress = Progress();
    Draw(*canvas, rect, progress);
    ReportFrame(progress, -1, -1);
}

void ScreenTransitionPixels::TransitionEnded() {
    ShowNewScene();
    ScreenTransition::TransitionEnded();
}

void ScreenTransitionPixels::Draw(Canvas& canvas, const Kv::Rectangle* rect, double progress) const {
    const Kv::ScopedClip clip(canvas, rect);
    const int total = static_cast<int>(_order.size());
    const int count = std::clamp(Kv::ToInt(progress * total), 0, total);
    if (_twoPhases && 2 * count < total) return DrawBlocks(canvas, 2 * count, nullptr);

    if (_twoPhases) canvas.Clear(_color);
    if (const Canvas* picture = NewPicture()) DrawBlocks(canvas, count, picture);
}

void ScreenTransitionPixels::DrawBlocks(Canvas& canvas, int count, const Canvas* picture) const {
    const Kv::Rectangle clip = canvas.GetClipRect();
    for (int i = 0; i < count; ++i) {
        const int number = _order[i];
        const Kv::Rectangle block(_block.w * (number % _columns), _block.h * (number / _columns), _block.w, _block.h);
        if (!block.QuickIntersects(clip)) continue;

        if (picture) {
            canvas.Blit(block, *picture, block);
        } else {
            canvas.FillRect(block, _color);
        }
    }
}
