#include "graphics/transitions/ScreenTransitionCrossFade.h"

#include "graphics/Canvas.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"

// The manager's fade canvas holds the old picture while the transition plays.

namespace {

void SetSurfaceAlpha(const Canvas* canvas, int alpha) {
    if (canvas && canvas->GetSurface()) {
        SDL_VideoWrapper::SDL_SetAlpha(canvas->GetSurface(), SDL_SRCALPHA, Kv::ToAlpha(alpha));
    }
}

}  // namespace

void ScreenTransitionCrossFade::TransitionBegin() {
    if (_manager) {
        if (Canvas* oldPicture = _manager->GetFadeCanvas()) oldPicture->Blit(*_manager->GetPaintCanvas(), 0, 0);
        ApplyMasterAlpha();
        SetBackgroundImage(GetImage());
    }
    ScreenTransition::TransitionBegin();
}

void ScreenTransitionCrossFade::DoIt(Canvas* canvas, Kv::Rectangle* rect) {
    if (!_manager) return;

    ApplyMasterAlpha();
    const Canvas* oldPicture = _manager->GetFadeCanvas();
    const Canvas* newPicture = NewPicture();
    if (!oldPicture || !newPicture) return;

    const Kv::ScopedClip clip(*canvas, rect);
    const Kv::Rectangle area = canvas->GetClipRect();
    canvas->FillRect(area, Color::Black());
    canvas->Blit(area, *oldPicture, area);
    canvas->Blit(area, *newPicture, area);
}

void ScreenTransitionCrossFade::TransitionEnded() {
    SetSurfaceAlpha(NewPicture(), SDL_ALPHA_OPAQUE);
    if (_manager) {
        _manager->ResetMasterAlpha();
        if (Canvas* fadeLayer = _manager->GetFadeCanvas()) fadeLayer->Clear(Color::Black());
        SetSurfaceAlpha(_manager->GetFadeCanvas(), SDL_ALPHA_TRANSPARENT);
        SetSurfaceAlpha(_manager->GetPaintCanvas(), SDL_ALPHA_OPAQUE);
        _manager->RepaintAll(false);
    }
    ScreenTransition::TransitionEnded();
}

void ScreenTransitionCrossFade::ApplyMasterAlpha() {
    // Without an old picture to mix with, the new background shows at once.
    Canvas* oldPicture = _manager->GetFadeCanvas();
    if (!oldPicture) return;

    const int alpha = _manager->GetMasterAlpha();
    SetSurfaceAlpha(oldPicture, alpha);
    SetSurfaceAlpha(NewPicture(), SDL_ALPHA_OPAQUE - alpha);
}
