#include "graphics/transitions/ScreenTransitionWipe.h"

#include <algorithm>

#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"
#include "graphics/transitions/Approach.h"

void ScreenTransitionWipe::DoIt(Canvas* canvas, Kv::Rectangle* rect) {
    const double progress = Progress();
    const KvPoint remaining = Remaining(progress);
    Draw(*canvas, rect, remaining);
    ReportFrame(progress, remaining.x, remaining.y);
}

void ScreenTransitionWipe::TransitionEnded() {
    ShowNewScene();
    ScreenTransition::TransitionEnded();
}

void ScreenTransitionWipe::Draw(Canvas& canvas, const Kv::Rectangle* rect, const KvPoint& remaining) const {
    const std::optional<Kv::Approach> from = Kv::Approach::OfStyle(static_cast<int>(_style));
    const Canvas* picture = NewPicture();
    if (!from || !picture) return;

    const Kv::ScopedClip clip(canvas, rect);
    const Dimension size = PictureSize();
    // A curve that overshoots cannot uncover more than everything.
    const KvPoint shift = from->Shift({std::max(remaining.x, 0), std::max(remaining.y, 0)});

    const Kv::Rectangle columns = from->x ? Kv::CoveredArea(size, {shift.x, 0}) : Kv::Rectangle();
    canvas.Blit(columns, *picture, columns);
    if (!from->y) return;

    // Only beside the columns, so that no pixel of a see-through picture is drawn twice.
    const Kv::Rectangle rows = Kv::CoveredArea(size, {-from->x * columns.w, shift.y});
    canvas.Blit(rows, *picture, rows);
}
