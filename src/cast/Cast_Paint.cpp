/*
 * Repaints the dirty areas of a cast's canvas and keeps what decides the result: pending dirty
 * rectangles, the cursor and the fade layer. Paint walks a snapshot of the members from back to
 * front and slips the fade layer, or a playing transition, in at its priority. In low detail, a
 * full fade is drawn as a mosaic instead of the members behind the layer. Painting may run code
 * that destroys members or the cast itself, so weak handles are tested after such calls.
 */
#include <algorithm>
#include <cstdint>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/Mosaic.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"
#include "graphics/transitions/ScreenTransition.h"

namespace {

constexpr int kOpaque = SDL_ALPHA_OPAQUE;

// A copy, because whatever is painted may change the canvas's list.
std::vector<Kv::Rectangle> CopyDirtyRects(Canvas& canvas) {
    std::vector<Kv::Rectangle> rects;
    rects.reserve(canvas.GetDirtyRects().size());
    for (const Kv::Rectangle* rect : canvas.GetDirtyRects()) {
        // A null entry stands for the whole canvas.
        rects.push_back(rect ? *rect : Kv::Rectangle(0, 0, canvas.GetW(), canvas.GetH()));
    }
    return rects;
}

int MarkOverlapping(const Kv::MemberSnapshot& members, const std::vector<Kv::Rectangle>& rects) {
    if (rects.empty()) return 0;

    int marked = 0;
    for (CastMember* member : members) {
        // Members that are dirty already are passed over, so the result counts only the newly
        // marked ones.
        if (!member || member->IsDirty() || !member->IsVisible()) continue;

        const Kv::Rectangle& bounds = member->GetTotalScreenRect();
        const auto overlaps = [&](const Kv::Rectangle& rect) {
            return bounds.QuickIntersects(rect) && bounds.Intersects(rect);
        };
        if (std::ranges::any_of(rects, overlaps)) {
            member->MarkDirty();
            ++marked;
        }
    }
    return marked;
}

/// A crowd does not fit the processor's cache, so the next member is fetched while this one is drawn. GCC takes a
/// function of nothing but hints for one without effect, unless it is inlined.
[[gnu::always_inline]] inline void Prefetch(const CastMember* member) {
    constexpr uintptr_t kCacheLineBytes = 64;
    constexpr uintptr_t kTypicalMemberBytes = 2048;

    const auto start = reinterpret_cast<uintptr_t>(member);
    // A null member gets no hints, any other 2048 / 64 = 32 of them. The address is stepped as an
    // integer, since pointer arithmetic beyond an object is undefined.
    for (uintptr_t at = start; member && at < start + kTypicalMemberBytes; at += kCacheLineBytes) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): a hint, which may lie past the member.
        __builtin_prefetch(reinterpret_cast<const void*>(at));
    }
}

/// The member after next is fetched while one is drawn, and what the next one draws from, which it can now tell.
void PaintMember(const Kv::Weak<CastMember>& member, Canvas& canvas, const std::vector<Kv::Rectangle>& rects,
                 bool repaintAll, const CastMember* next, const CastMember* afterNext) {
    if (!rects.empty() && (repaintAll || member->IsDirty())) {
        Prefetch(afterNext);
        if (next) next->PrefetchForPaint();
        // Copied, because the member may be gone after any of the updates below.
        const Kv::Rectangle bounds = member->GetTotalScreenRect();
        for (const Kv::Rectangle& rect : rects) {
            if (!repaintAll && !bounds.QuickIntersects(rect)) continue;

            Kv::Rectangle area = rect;
            const bool offScreen = member->UpdateIfNeeded(&canvas, &area, repaintAll);
            if (!member) return;
            if (offScreen) break;
        }
    }
    // Also reached when nothing was painted, for instance without any rectangles.
    member->ResetDirty();
}

}  // namespace

// True means that `rect` was copied into the list and deleted. On false the caller still owns it.
bool Cast::AddDirtyRect(Kv::Rectangle* rect, bool force) {
    if (!rect || !AddDirtyRect(*rect, force)) return false;

    delete rect;
    return true;
}

bool Cast::AddDirtyRect(const Kv::Rectangle& rect, bool force) {
    const bool wanted = force || rect.OnScreen() || (_owner && _owner->OffscreenDirtyRectsEnabled());
    if (wanted) _dirty.rects.push_back(rect);
    return wanted;
}

void Cast::AddDirtyRect(short x, short y, short w, short h, bool force) {
    AddDirtyRect(Kv::Rectangle(x, y, w, h), force);
}

// Unless `all` is set, a rectangle survives the first call after it was added and goes with the
// second. From an aged count of 0, three rectangles stay and become aged; if two more are added,
// the next call erases the three and keeps the two. This relies on new rectangles being appended,
// so that the aged ones stay in front.
void Cast::ClearDirtyRects(bool all) {
    std::vector<Kv::Rectangle>& rects = _dirty.rects;
    rects.erase(rects.begin(), all ? rects.end() : rects.begin() + _dirty.aged);
    _dirty.aged = std::ssize(rects);
}

int Cast::MarkMoreDirty(Kv::Rectangle* rect) {
    return rect ? MarkOverlapping(Snapshot(), {*rect}) : 0;
}

int Cast::MarkMoreDirty(Canvas& canvas) {
    return MarkOverlapping(Snapshot(), CopyDirtyRects(canvas));
}

void Cast::RepaintAll() {
    if (_owner) _owner->RepaintAll(false);
}

void Cast::Paint(Canvas* canvas, bool repaintAll, int loPriority, int hiPriority) {
    if (!canvas) return;

    const std::vector<Kv::Rectangle> rects = CopyDirtyRects(*canvas);
    // Has to come before the members: the mosaic is made from the pixels already on the canvas,
    // and members in front of the layer are painted over it.
    _fade.specialActive = FadeSpecial(canvas);

    const Kv::Weak<Cast> self(this);
    // A slow transition is under way for some frames before it has lowered the master alpha.
    const bool inTransition = StartedTransition() && _owner->GetFadePercentage() > 0;
    bool fadeLayerDue = (_fade.on || inTransition) && _fade.canvas;
    const auto members = Snapshot().BackToFront();
    for (auto next = members.begin(); next != members.end();) {
        const Kv::Weak<CastMember>& member = *next++;
        if (!member) continue;

        const int priority = member->GetPriority();
        // Lower numbers lie further forward. With a fade priority of 5, members of priority 9 and
        // 5 are painted, then the layer, then a member of priority 1.
        const bool overFadeLayer = priority < _fade.priority;
        if (_fade.specialActive && !overFadeLayer) continue;

        if (fadeLayerDue && overFadeLayer) {
            fadeLayerDue = false;
            BlitFadeCanvas(*canvas, rects);
        }
        // Tested again, because the blit above can run a transition, and the member may not have
        // outlived it.
        if (member && priority >= loPriority && priority <= hiPriority) {
            // `next` is already past the current member, so at(0) is the one to be painted after
            // it. Beyond the last member the answer is null.
            const auto at = [&](ptrdiff_t ahead) { return members.end() - next > ahead ? next[ahead].Get() : nullptr; };
            PaintMember(member, *canvas, rects, repaintAll, at(0), at(1));
        }
        // If the cast died while painting, its fade state must not be read for another round.
        if (!self) return;
    }
    // No member in front of the layer came up, so the layer goes on last.
    if (fadeLayerDue) BlitFadeCanvas(*canvas, rects);
}

ScreenTransition* Cast::StartedTransition() const {
    return _owner ? _owner->GetPlayingTransition() : nullptr;
}

void Cast::BlitFadeCanvas(Canvas& canvas, const std::vector<Kv::Rectangle>& rects) {
    const Kv::Weak<Cast> self(this);
    for (Kv::Rectangle rect : rects) {
        // Asked again for each rectangle, since DoIt may end the transition. The remaining
        // rectangles are then blitted from the layer, if there still is one.
        if (ScreenTransition* transition = StartedTransition()) {
            transition->DoIt(&canvas, &rect);
            if (!self) return;
        } else if (_fade.canvas) {
            const Kv::ScopedClip clip(canvas, &rect);
            canvas.Blit(rect, *_fade.canvas, rect);
        }
    }
}

void Cast::SetCursor(CastMember* cursor) {
    Korvane* app = Korvane::GetApp();
    // When embedded in that host, the call is ignored and the previous cursor stays.
    if (!app || !app->IsEmbeddedInQuorlHost()) _cursor = cursor;
}

CastMember* Cast::ShownCursor() const {
    return !_fade.specialActive && _cursor && _cursor->IsVisible() ? _cursor.Get() : nullptr;
}

void Cast::AddCursorDirty() {
    CastMember* cursor = ShownCursor();
    if (!cursor) return;

    const Kv::Rectangle& area = cursor->GetTotalScreenRect();
    if (area.OnScreen()) AddDirtyRect(area, false);
}

void Cast::PaintCursor(Canvas* canvas, bool /*offscreen*/) {
    CastMember* cursor = ShownCursor();
    if (!cursor || !canvas) return;

    const Kv::ScopedClip unclipped(*canvas, nullptr);
    cursor->Paint(canvas, nullptr);
    // The area just painted becomes dirty, so that a later pass repaints what the cursor covers.
    // The cursor is looked up afresh, as painting may have changed it.
    AddCursorDirty();
}

// The layer is the inverse of the master alpha: at 200 it gets 255 - 200 = 55, and at 0 or below
// it is opaque. Without a layer only the master alpha is stored, and the fade is not switched on
// or off.
void Cast::AdjustAlpha(int alpha) {
    _fade.masterAlpha = std::min(alpha, kOpaque);
    Canvas* layer = _fade.canvas;
    if (!layer) return;

    const bool on = _fade.masterAlpha < kOpaque;
    if (on && layer->GetSurface() && !StartedTransition() && Korvane::InHighDetail()) {
        // SDL sets the RLE flag together with the alpha, so it has to be passed each time for a
        // layer that uses it.
        const Uint32 flags = SDL_SRCALPHA | (layer->HasRLE() ? SDL_RLEACCEL : 0);
        SDL_VideoWrapper::SDL_SetAlpha(layer->GetSurface(), flags, kOpaque - std::max(_fade.masterAlpha, 0));
    }
    // A full repaint is asked for only when the fade switches on or off, not at each step of
    // alpha.
    if (on != _fade.on) {
        _fade.on = on;
        RepaintAll();
    }
}

void Cast::SetFadeColor(const Color& color) {
    if (_fade.canvas) _fade.canvas->Clear(color);
    if (_fade.on) RepaintAll();
}

void Cast::SetFadePriority(int priority) {
    _fade.priority = priority;
    if (_fade.on) RepaintAll();
}

void Cast::SetFadeCanvas(Canvas* canvas) {
    _fade.canvas = canvas;
}

bool Cast::FadeSpecial(Canvas* canvas) {
    if (!_fade.on || !_fade.canvas || !canvas || !_owner || Korvane::InHighDetail() || StartedTransition())
        return false;

    const int from = _owner->GetFadeStartAlpha();
    const int to = _owner->GetFadeTargetAlpha();
    // Only fades between 0 and 255, in either direction, qualify; one from 255 to 128 does not.
    const bool fullFade = std::min(from, to) == 0 && std::max(from, to) == kOpaque;
    if (!fullFade) return false;

    // PaintMosaic reads pixels up to these limits, so they must not exceed the canvas.
    const int width = std::min(canvas->GetW(), _fade.canvas->GetW());
    const int height = std::min(canvas->GetH(), _fade.canvas->GetH());
    Kv::PaintMosaic(*canvas, width, height, _fade.masterAlpha);
    return true;
}
