#include <algorithm>
#include <climits>
#include <optional>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "app/DirtyRectMerge.h"
#include "app/Korvane.h"
#include "app/SceneHost.h"
#include "audio/Channel.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"

namespace {

/// After a full repaint in full screen, one more for each buffer of the flip chain.
constexpr int kFullScreenRepaintFrames = 2;

constexpr size_t kRectsWorthMergingEarly = 128;

}  // namespace

void AnimationManager::Render() {
    if (!AllowedToRun()) return;

    if (_cast && GetSurface()) {
        // Transitions and removed members tell the game, which may delete a nested scene along with its host.
        const Kv::Weak<AnimationManager> self = this;
        Canvas& paint = *GetPaintCanvas();
        PaintBackground(paint);
        PaintMembers(paint);
        if (!self) return;
        PaintOverlay(paint);
        Present(paint);

        // From here on a request to repaint is for the next frame.
        _wholeScreenDirty = false;
        if (_cast) _cast->EndAnimationCycle();
        if (!self) return;
    }
    PrepareNextRepaint();

    if (_isScreen) Channel::CheckSoundEndCues();

    // Last, so that no surface is freed while a member still draws on it.
    if (_mode.switchPending) SetScreenModeNow();
}

void AnimationManager::PaintBackground(Canvas& paint) {
    if (_isScreen) _cast->AddCursorDirty();
    ProcessDirtyRects();
    _cast->MarkMoreDirty(paint);
    for (Kv::Rectangle* rect : paint.GetDirtyRects()) _cast->PaintBackground(&paint, rect);
}

void AnimationManager::PaintMembers(Canvas& paint) {
    const std::optional<FlashLevel> movie = _cast->GetMovieLevel();
    if (movie && *movie != FlashLevel::UnderMembers) return;

    if (!_transitionScheduled || _fade.direction != FadeDirection::None) {
        _cast->Paint(&paint, _wholeScreenDirty, INT_MIN, INT_MAX);
        return;
    }

    // A transition may take a picture of the old scene as it begins; what lies over the fade layer stays out of it.
    const int fadePriority = _cast->GetFadePriority();
    if (fadePriority < INT_MAX) _cast->Paint(&paint, _wholeScreenDirty, fadePriority + 1, INT_MAX);
    const Kv::Weak<AnimationManager> self = this;
    StartScreenTransition();
    if (self && _cast) _cast->Paint(&paint, _wholeScreenDirty, INT_MIN, fadePriority);
}

void AnimationManager::PaintOverlay(Canvas& paint) {
    if (!_cast) return;

    const std::optional<FlashLevel> movie = _cast->GetMovieLevel();
    if (_isScreen) {
        if (movie != FlashLevel::CoversAll) _cast->PaintCursor(&paint, &paint != this);
    } else if (!movie && _host) {
        _host->SceneRendered();
    }
}

void AnimationManager::Present(Canvas& paint) {
    if (!_isScreen) {
        ClearDirtyRects();
        return;
    }

    if (&paint == this) {
        UpdateRects();
    } else {
        CopyBufferToScreen(paint);
        Flip();
        paint.ClearDirtyRects();
    }

    // Only the flip of a real double buffer waits for the display. Without it the loop would spin.
    const bool pacedByFlip = &paint != this && (GetSurface()->flags & SDL_DOUBLEBUF);
    const int delay = _app->GetGameSettings()->windowsDelay;
    if (!pacedByFlip && delay > 0) SDL_VideoWrapper::SDL_Delay(delay);
}

void AnimationManager::CopyBufferToScreen(Canvas& buffer) {
    const Kv::Rectangle whole(0, 0, buffer.GetW(), buffer.GetH());
    const KvPoint letterbox(SDL_VideoWrapper::GetOffsetX(), SDL_VideoWrapper::GetOffsetY());

    for (const Kv::Rectangle* dirty : buffer.GetDirtyRects()) {
        const Kv::Rectangle& rect = dirty ? *dirty : whole;
        SDL_Rect from = Kv::ToSdlRect(rect);
        SDL_Rect to = Kv::ToSdlRect(rect + letterbox);
        SDL_VideoWrapper::SDL_UpperBlit(buffer.GetSurface(), &from, GetSurface(), &to);
    }
}

void AnimationManager::PrepareNextRepaint() {
    _wholeScreenDirty = false;

    if (_app->GetGameSettings()->paintAll != 0) {
        RepaintAll();
    } else if (_repaintFrames > 0) {
        const int framesLeft = _repaintFrames - 1;
        RepaintAll();
        _repaintFrames = framesLeft;
    }
}

Canvas* AnimationManager::GetPaintCanvas() {
    if (!_isScreen || !_mode.fullScreen || !GetDoubleBuffered() || !GetSurface()) {
        DropScreenBuffer();
        return this;
    }

    if (!_screenBuffer) {
        _screenBuffer = std::make_unique<Canvas>(SDL_VideoWrapper::_desiredScreenX, SDL_VideoWrapper::_desiredScreenY,
                                                 GetSurface()->format);
        _screenBuffer->SetName(u"_screenBuffer");
    }
    return _screenBuffer.get();
}

bool AnimationManager::AddDirtyRect(Kv::Rectangle* rect, bool force) {
    if (_wholeScreenDirty) return false;

    Canvas* paint = GetPaintCanvas();
    return paint == this ? Canvas::AddDirtyRect(rect, force) : paint->AddDirtyRect(rect, force);
}

void AnimationManager::ClearDirtyRects() {
    Canvas* paint = GetPaintCanvas();
    if (paint == this) {
        Canvas::ClearDirtyRects();
    } else {
        paint->ClearDirtyRects();
    }
}

void AnimationManager::OfferDirtyRect(const Kv::Rectangle& rect, bool force) {
    // In a crowd most offers fall inside the last rectangle, once the first have grown to cover the scene.
    if (_wholeScreenDirty || GetPaintCanvas()->DirtyRectAddsNothing(rect)) return;
    AddDirtyRect(rect.x, rect.y, rect.w, rect.h, force);
}

void AnimationManager::RepaintAll(bool) {
    const auto repaint = [this] {
        if (_mode.fullScreen) _repaintFrames = kFullScreenRepaintFrames;
        if (!_wholeScreenDirty) MarkWholeScreenDirty();
        if (_isScreen && GetSurface()) SDL_VideoWrapper::RenderBorders(GetSurface());
    };
    if (DebugGuard(0, u"WARNING: Exception caught in AnimationManager::RepaintAll", repaint)) return;

    DebugFlush();
    OfferDirtyRect({0, 0, _app->GetAppWidth(), _app->GetAppHeight()}, false);
}

void AnimationManager::MarkWholeScreenDirty() {
    ClearDirtyRects();
    const Canvas& paint = *GetPaintCanvas();
    OfferDirtyRect({0, 0, paint.GetW(), paint.GetH()}, false);
    _wholeScreenDirty = true;
}

void AnimationManager::ProcessDirtyRects(bool) {
    if (Cast* cast = _cast) {
        const bool doubleBuffered = MainManager().GetDoubleBuffered();
        if (!_wholeScreenDirty) GatherCastRects(*cast);
        GatherMemberRects(*cast, doubleBuffered);
        cast->ClearDirtyRects(!doubleBuffered);
    }
    Kv::MergeDirtyRects(GetPaintCanvas()->GetDirtyRects());
}

void AnimationManager::GatherCastRects(Cast& cast) {
    const bool keepsOffscreen = OffscreenDirtyRectsEnabled();
    size_t mergeAt = kRectsWorthMergingEarly;
    for (const Kv::Rectangle& rect : cast.GetDirtyRects()) {
        const bool wanted = _isScreen ? rect.OnScreen() : keepsOffscreen || TouchesVisibleScene(rect);
        if (wanted) OfferDirtyRect(rect, !_isScreen);

        // The outcome is the same as with one merge at the end. But a crowd soon becomes one rectangle, which then
        // absorbs the rest as they are offered.
        std::vector<Kv::Rectangle*>& gathered = GetPaintCanvas()->GetDirtyRects();
        if (gathered.size() < mergeAt) continue;
        Kv::MergeDirtyRects(gathered);
        mergeAt = std::max(mergeAt, 2 * gathered.size());
    }
}

bool AnimationManager::TouchesVisibleScene(const Kv::Rectangle& rect) const {
    const auto overlaps = [](int64_t start, int length, int limit) { return start < limit && start + length > 0; };

    return !rect.IsEmpty() && overlaps(rect.x, rect.w, _dimension.w) && overlaps(rect.y, rect.h, _dimension.h) &&
           overlaps(int64_t{_scenePosition.x} + rect.x, rect.w, _app->GetAppWidth()) &&
           overlaps(int64_t{_scenePosition.y} + rect.y, rect.h, _app->GetAppHeight());
}

void AnimationManager::GatherMemberRects(Cast& cast, bool doubleBuffered) {
    const bool keepsOffscreen = OffscreenDirtyRectsEnabled();
    for (CastMember* member : cast.Snapshot()) {
        if (!member || member->DirtyRectTaken() || !member->IsDirty()) continue;
        member->MarkDirtyRectTaken();

        const Kv::Rectangle rect(member->GetDirtyRect());
        if (!keepsOffscreen && !rect.OnScreen()) continue;

        // The cast keeps it for the next frame, which goes to the other buffer.
        if (doubleBuffered) cast.AddDirtyRect(rect, false);
        if (!_wholeScreenDirty) OfferDirtyRect(rect, false);
    }
}
