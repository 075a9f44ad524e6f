/*
 * Moves the master alpha of a scene between levels over time, and plays a screen transition as a
 * special fade to 0. The public fades go through StartFade and SetFade, which record levels, time
 * and listener; DoFades then derives the alpha from the frame time and calls FinishFade at the
 * target. ScheduleScreenTransition stores a transition, StartScreenTransition makes it the running
 * fade, and EndTransition closes it. Listeners and transitions are called in the middle of this
 * work and may delete the manager, so a weak `self` is tested before members are touched again.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "foundation/CueListener.h"
#include "foundation/Numbers.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/transitions/ScreenTransition.h"

bool AnimationManager::FadeIn(uint32_t ms, CueListener* listener, bool force) {
    return StartFade(kFullyVisible, ms, listener, force, Cue::FadeInDone);
}

bool AnimationManager::FadeOut(uint32_t ms, CueListener* listener, bool force) {
    return StartFade(0, ms, listener, force, Cue::FadeOutDone);
}

bool AnimationManager::FadeTo(int alpha, uint32_t ms, CueListener* listener, bool force) {
    return StartFade(alpha, ms, listener, force, Cue::FadeToDone);
}

bool AnimationManager::StartFade(int target, uint32_t ms, CueListener* listener, bool force, int cueIfThere) {
    if (!force && PreventFades()) return false;

    // Held weakly because ending the playing transition below runs foreign code, which may delete
    // the listener before it is stored.
    const Kv::Weak<CueListener> newListener = listener;
    if (GetPlayingTransition()) {
        // The fade-out that plays the transition is being replaced, so nothing else would end it.
        const Kv::Weak<AnimationManager> self = this;
        // With the direction cleared first, EndTransition does not bring back the start level of
        // the replaced fade.
        _fade.direction = FadeDirection::None;
        EndTransition(*TakeTransition());
        if (!self) return true;
    }

    SetFade(target, ms, newListener);
    if (target == _masterAlpha && newListener) newListener->Cue(nullptr, cueIfThere, 0);
    return true;
}

void AnimationManager::SetFade(int target, uint32_t ms, CueListener* listener) {
    _fade.startTime = _now;
    // At least 1 ms, because GetFadePercentage divides by the duration.
    _fade.duration = std::max<uint32_t>(ms, 1);
    _fade.pauseShift = 0;
    // A fade that replaces another starts from the level reached so far, so the picture does not
    // jump.
    _fade.startAlpha = _masterAlpha;
    _fade.targetAlpha = target;
    _fade.listener = listener;
    if (target != _masterAlpha) _fade.direction = target > _masterAlpha ? FadeDirection::In : FadeDirection::Out;
}

double AnimationManager::GetFadePercentage() const {
    if (_fade.direction == FadeDirection::None) return 0;

    // With a start at 2000, a duration of 500 and the frame at 2125 this is 0.25.
    const auto progress = static_cast<float>(static_cast<double>(_now - _fade.startTime) / _fade.duration);
    return std::min(progress, 1.0f);
}

void AnimationManager::DoFades() {
    if (!_cast || _fade.direction == FadeDirection::None) return;
    if (_pause.active && !_app->AllowFadesWhenPaused()) return;

    const int oldAlpha = _masterAlpha;
    // Exchanged for 0 so that a stretch of pause delays the fade only once.
    _fade.startTime += std::exchange(_fade.pauseShift, 0);

    const double distance = static_cast<double>(_fade.targetAlpha) - _fade.startAlpha;
    // Truncation rounds towards the start level: halfway from 255 to 0 the step is -127.5, cut to
    // -127, which gives 128. The target is therefore not reached before the progress is 1.
    _masterAlpha = Kv::ToInt(_fade.startAlpha + std::trunc(GetFadePercentage() * distance));

    const Kv::Weak<AnimationManager> self = this;
    if (_masterAlpha == _fade.targetAlpha) FinishFade();
    if (!self) return;

    // A transition that FinishFade has ended is no longer playing, and so gets no further cycle.
    if (ScreenTransition* transition = GetPlayingTransition()) transition->StartAnimationCycle();
    if (self && _masterAlpha != oldAlpha) ShowMasterAlpha();
}

void AnimationManager::FinishFade() {
    // All is put away before anybody is told, so that the listener can start the next fade or transition.
    const bool fadedOut = std::exchange(_fade.direction, FadeDirection::None) == FadeDirection::Out;
    const Kv::Weak<ScreenTransition> transition = fadedOut ? TakeTransition() : nullptr;

    // The cue follows from direction and level, not from the method called: 255 to 0 gives
    // FadeOutDone even through FadeTo, and 0 to 128 gives FadeToDone.
    int cue = Cue::FadeToDone;
    if (fadedOut && _fade.targetAlpha == 0) cue = Cue::FadeOutDone;
    if (!fadedOut && _fade.targetAlpha == kFullyVisible) cue = Cue::FadeInDone;

    const Kv::Weak<AnimationManager> self = this;
    if (_fade.listener) _fade.listener->Cue(nullptr, cue, 0);
    if (self && transition) EndTransition(*transition);
}

void AnimationManager::SetMasterAlpha(int alpha) {
    _masterAlpha = std::clamp(alpha, 0, kFullyVisible);
    ShowMasterAlpha();
}

void AnimationManager::ShowMasterAlpha() {
    // Changing `_masterAlpha` alone shows nothing: the cast has to be told and the scene
    // repainted.
    if (_cast) _cast->AdjustAlpha(_masterAlpha);
    RepaintAll();
}

void AnimationManager::SetFadeColor(const Color& color) {
    if (_cast) _cast->SetFadeColor(color);
    RepaintAll();
}

void AnimationManager::SetFadePriority(int priority) {
    if (_cast) _cast->SetFadePriority(priority);
    RepaintAll();
}

Canvas* AnimationManager::CreateFadeCanvas(int alpha) {
    // A letterboxed screen may be narrower or lower than the picture.
    const Canvas& paint = *GetPaintCanvas();
    auto* layer = new Canvas(std::max(_dimension.w, paint.GetW()), std::max(_dimension.h, paint.GetH()),
                             GetSurface() ? GetSurface()->format : nullptr);
    layer->SetName(u"fadeCanvas");
    layer->Clear(Color(0, 0, 0, SDL_ALPHA_OPAQUE));
    if (SDL_Surface* surface = layer->GetSurface()) {
        // The layer gets the inverse of `alpha`: 255 gives 0, a clear layer, 200 gives 55, and 0
        // gives 255, solid black.
        SDL_VideoWrapper::SDL_SetAlpha(surface, SDL_SRCALPHA, static_cast<Uint8>(kFullyVisible - alpha));
    }
    return layer;
}

void AnimationManager::RemoveFadeCanvas() {
    // The casts that are not current refer to it weakly, and so forget it too.
    _fadeCanvas.reset();
    if (_cast) _cast->SetFadeCanvas(nullptr);
}

void AnimationManager::ScheduleScreenTransition(ScreenTransition* transition) {
    // From here on PreventFades refuses fades without `force`, as it looks at the pointer and not
    // at the flag.
    _transition = transition;
    _transitionScheduled = true;
}

void AnimationManager::StartScreenTransition() {
    _transitionScheduled = false;
    const Kv::Weak<ScreenTransition> transition = _transition;
    if (!transition) return;

    // The frame is half painted, so what the transition changes as it begins is shown by the next one.
    _repaintFrames = std::max(_repaintFrames, 1);

    SetFade(0, transition->GetTime(), transition->GetListener());
    // SetFade sets no direction when the alpha is 0 already, so DoFades would not finish this
    // transition. It is finished by hand below.
    const bool alreadyFadedOut = _masterAlpha == 0;
    const Kv::Weak<AnimationManager> self = this;
    transition->TransitionBegin();

    // TransitionBegin may have ended, replaced or deleted the transition, so only one that is
    // still playing is finished.
    if (self && alreadyFadedOut && transition && transition == GetPlayingTransition()) {
        _fade.direction = FadeDirection::Out;
        FinishFade();
    }
}

ScreenTransition* AnimationManager::TakeTransition() {
    _transitionScheduled = false;
    // Emptied before TransitionEnded runs, so that a cue can start a fade that PreventFades would
    // otherwise refuse.
    return std::exchange(_transition, nullptr);
}

void AnimationManager::EndTransition(ScreenTransition& transition) {
    const Kv::Weak<AnimationManager> self = this;
    transition.TransitionEnded();
    if (!self) return;

    // The transition has reset the master alpha, without telling the cast. A fade that its cue started keeps its level.
    if (_fade.direction != FadeDirection::None) _masterAlpha = _fade.startAlpha;
    ShowMasterAlpha();
}

Image* AnimationManager::GetStageBackground() {
    return _cast ? _cast->GetBackground() : nullptr;
}

void AnimationManager::SetStageBackground(Image* image) {
    if (_cast) _cast->SetBackground(image);
}
