// The frame step, and how input and pauses reach the main scene and the nested ones.

#include <SDL.h>

#include <algorithm>

#include "app/AnimationManager.h"
#include "app/GameTime.h"
#include "app/Korvane.h"
#include "app/SceneHost.h"
#include "app/Script.h"
#include "cast/Cast.h"
#include "cast/CastMemberCursor.h"

namespace {

/// A stick moves the pointer one pixel for each this many units.
constexpr int kStickUnitsPerPixel = 1000;
/// A cursor further off the screen than this was put away, and a stick brings it back at `kPointerHome`.
constexpr int kParkedBelow = -99;
constexpr KvPoint kPointerHome(400, 300);

// Changed only by AKeyWasPressed. Reading it through WasAKeyPressed does not clear it.
bool keyWasPressed = false;

// With a home of 400 and an extent of 800, -100 gives 400, -50 gives 0 and 900 gives 799.
int KeepOnScreen(int position, int home, int extent) {
    return std::min(std::max(position < kParkedBelow ? home : position, 0), extent - 1);
}

bool ModalDialogCovers(AnimationManager* manager) {
    const Cast* cast = manager ? manager->GetCast() : nullptr;
    return cast && cast->IsModalDialogUp();
}

}  // namespace

void Korvane::RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) {
    // Adding a scene twice or removing an unknown one does nothing, so secondaryManagersChanged is
    // raised only by a real change.
    if (!manager || add == IsRegistered(manager)) return;

    // Null entries are dropped here too, on any change to the list.
    std::erase_if(secondaryManagers, [&](const AnimationManager* other) { return !other || other == manager; });
    if (add) secondaryManagers.emplace_back(manager);
    secondaryManagersChanged = true;
}

bool Korvane::IsRegistered(const AnimationManager* manager) const {
    return std::ranges::any_of(secondaryManagers, [&](const AnimationManager* other) { return other == manager; });
}

// A nested scene counts as current when the topmost cast above its host is the main scene's cast.
// Without a host or a main scene the answer is no.
bool Korvane::InCurrentCast(AnimationManager* manager) {
    Kv::SceneHost* host = manager->GetHost();
    return host && animationManager && host->GetTopmostCast() == animationManager->GetCast();
}

bool Korvane::AnimAllowedToRun(AnimationManager* manager) {
    // InCurrentCast has to come first, because it rules out a null host.
    return InCurrentCast(manager) && manager->GetHost()->Active();
}

// Walks a copy of the list, because an action may add or delete scenes.
void Korvane::ForEachNestedScene(const auto& action) {
    for (AnimationManager* manager : std::vector(secondaryManagers)) {
        // A scene that an earlier action removed is still in the copy, so the live list is asked
        // again before each call.
        if (manager && IsRegistered(manager)) action(*manager);
    }
}

void Korvane::ForEachRunningNestedScene(const auto& action) {
    ForEachNestedScene([&](AnimationManager& scene) {
        // Tested just before each action, so a scene stopped by an earlier action in the same walk
        // is passed over.
        if (AnimAllowedToRun(&scene)) action(scene);
    });
}

// Nested scenes come first and the main scene last. The main pointer is read only after the nested
// actions have run.
void Korvane::ForEachRunningScene(const auto& action) {
    ForEachRunningNestedScene(action);
    if (animationManager) action(*animationManager);
}

// One frame: all stepping comes before any rendering, and nested scenes go before the main one in
// both halves.
void Korvane::DoIt() {
    if (!animationManager) return;

    // Cleared once for the whole frame. If a step changes the list, the rest of the nested steps
    // and all nested rendering are skipped until the next frame, while the main scene still
    // renders.
    secondaryManagersChanged = false;
    StepNestedScenes();
    if (dumpCastsNextFrame && script) script->DumpCasts();
    // Cleared only after StepNestedScenes, which reads the same flag to dump the nested casts.
    dumpCastsNextFrame = false;

    animationManager->DoIt();
    RenderNestedScenes();
    animationManager->Render();
}

void Korvane::StepNestedScenes() {
    // This walks the live list by index, so it must stop once the list changes: with three scenes,
    // if the first registers a fourth, the second and third wait for the next frame.
    for (size_t i = 0; i < secondaryManagers.size() && !secondaryManagersChanged; ++i) {
        AnimationManager* scene = secondaryManagers[i];
        // Stepping does not ask whether the host is active, though rendering does. A scene with an
        // inactive host in the current cast still advances.
        if (!scene || !InCurrentCast(scene)) continue;

        if (dumpCastsNextFrame && scene->GetCast()) scene->GetCast()->Dump();
        scene->DoIt();
    }
}

void Korvane::RenderNestedScenes() {
    for (size_t i = 0; i < secondaryManagers.size() && !secondaryManagersChanged; ++i) {
        AnimationManager* scene = secondaryManagers[i];
        if (!scene) continue;

        // A scene that may not render still has its cast's animation cycle ended.
        if (AnimAllowedToRun(scene)) {
            scene->Render();
        } else if (Cast* cast = scene->GetCast()) {
            cast->EndAnimationCycle();
        }
    }
}

void Korvane::SecondaryAnimsRepaintAll() {
    ForEachRunningNestedScene([](AnimationManager& scene) { scene.RepaintAll(); });
}

void Korvane::RepaintScenes() {
    if (!animationManager) return;

    SecondaryAnimsRepaintAll();
    animationManager->RepaintAll();
}

// Reaches only nested scenes that are allowed to run. The clocks of the others keep their state,
// and the main scene's clock is left to the caller.
void Korvane::SecondaryAnimsGameTime(bool run) {
    ForEachRunningNestedScene(
        [&](AnimationManager& scene) { run ? scene.GetGameTime()->Start() : scene.GetGameTime()->Stop(); });
}

void Korvane::PauseGame(bool audio, bool pauseButton) {
    ForEachRunningScene([&](AnimationManager& scene) { scene.PauseMode(true, pauseButton); });
    if (audio) AudioFocus(false);
}

void Korvane::UnPauseGame(bool audio) {
    ForEachRunningScene([](AnimationManager& scene) { scene.PauseMode(false, false); });
    if (audio) AudioFocus(true);
}

void Korvane::OnKeyDown(SDLKey key, SDLMod modifiers, uint16_t unicode) {
    // What is left of a Ctrl+Alt+Delete that took the focus away.
    if (focusLostSinceKey && key == SDLK_DELETE) return;
    // An ignored Delete returns before this, so the flag stays up. After a focus loss, the keys
    // Delete, Delete, A, Delete lose the first two, and the last one goes through.
    focusLostSinceKey = false;

    // Alt+F4 quits here, and the scenes do not get the key press.
    if (key == SDLK_F4 && (modifiers & KMOD_ALT)) return Quit(Kv::ExitCode::Normal);
    ForEachRunningScene([&](AnimationManager& scene) { scene.KeyDown(key, modifiers, unicode); });
}

// Releases are not filtered, so scenes may get the release of a key whose press OnKeyDown held
// back.
void Korvane::OnKeyUp(SDLKey key, SDLMod modifiers, uint16_t unicode) {
    ForEachRunningScene([&](AnimationManager& scene) { scene.KeyUp(key, modifiers, unicode); });
}

bool Korvane::WasAKeyPressed() {
    return keyWasPressed;
}

void Korvane::AKeyWasPressed(bool pressed) {
    keyWasPressed = pressed;
}

void Korvane::OnMouseMove(uint16_t x, uint16_t y, int16_t xrel, int16_t yrel, bool left, bool right, bool middle,
                          bool fromJoystick) {
    RepostMotionForMovies(x, y);

    // For a stick, xrel and yrel are its deflection, not a pixel distance, and x and y serve only
    // the movies.
    const KvPoint to = fromJoystick && GetPointerJoystick() ? MovePointerByStick(xrel, yrel) : KvPoint(x, y);
    if (cursor) cursor->Move(to.x, to.y, false);

    const bool dragging = left || right || middle;
    ForEachRunningScene(
        [&](AnimationManager& scene) { dragging ? scene.MouseDrag(to.x, to.y) : scene.MouseMove(to.x, to.y); });
}

// Moves the pointer relative to where it is now, keeps it on the screen and warps the system's
// mouse there. The returned point is what the scenes should be told.
KvPoint Korvane::MovePointerByStick(int stickX, int stickY) {
    const KvPoint to(KeepOnScreen(JoystickXToMouseX(stickX), kPointerHome.x, GetAppWidth()),
                     KeepOnScreen(JoystickYToMouseY(stickY), kPointerHome.y, GetAppHeight()));
    ForceMousePosition(to.x, to.y);
    return to;
}

KvPoint Korvane::PointerPosition() const {
    return cursor ? cursor->GetPointerPosition() : KvPoint();
}

int Korvane::JoystickXToMouseX(int stickX) const {
    return PointerPosition().x + stickX / kStickUnitsPerPixel;
}

int Korvane::JoystickYToMouseY(int stickY) const {
    // Subtracted because screen y grows downwards. From y 300, a stickY of 5500 gives 295. The
    // division drops the fraction, so a deflection below 1000 does not move the pointer.
    return PointerPosition().y - stickY / kStickUnitsPerPixel;
}

void Korvane::ForceMousePosition(int x, int y) {
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    // Every registered nested scene hears of the warp, even one that is not allowed to run.
    ForEachNestedScene([&](AnimationManager& scene) { scene.MouseWarped(x, y); });
    if (animationManager) animationManager->MouseWarped(x, y);
}

void Korvane::OnLButtonDown(uint16_t x, uint16_t y) {
    RouteButton(x, y, SDL_BUTTON_LEFT, true);
}

void Korvane::OnLButtonUp(uint16_t x, uint16_t y) {
    RouteButton(x, y, SDL_BUTTON_LEFT, false);
}

void Korvane::OnRButtonDown(uint16_t x, uint16_t y) {
    RouteButton(x, y, SDL_BUTTON_RIGHT, true);
}

void Korvane::OnRButtonUp(uint16_t x, uint16_t y) {
    RouteButton(x, y, SDL_BUTTON_RIGHT, false);
}

void Korvane::OnMButtonDown(uint16_t x, uint16_t y) {
    RouteButton(x, y, SDL_BUTTON_MIDDLE, true);
}

void Korvane::OnMButtonUp(uint16_t x, uint16_t y) {
    RouteButton(x, y, SDL_BUTTON_MIDDLE, false);
}

void Korvane::RouteButton(uint16_t x, uint16_t y, int button, bool down) {
    if (button == SDL_BUTTON_LEFT) PostButtonToMovies(x, y, down);

    // A position of (0, 0) is read as no position, and the cursor's own is used. The movies have
    // already been given the original values.
    if (x == 0 && y == 0) {
        const KvPoint pointer = PointerPosition();
        x = static_cast<uint16_t>(pointer.x);
        y = static_cast<uint16_t>(pointer.y);
    }

    down ? SecondaryAnimsMouseDown(x, y, button) : SecondaryAnimsMouseUp(x, y, button);
    if (animationManager) down ? animationManager->MouseDown(x, y, button) : animationManager->MouseUp(x, y, button);
}

void Korvane::SecondaryAnimsMouseDown(uint16_t x, uint16_t y, int button) {
    // A modal dialog in the main scene's cast keeps presses from nested scenes. RouteButton still
    // passes them to the main scene, which holds the dialog.
    if (ModalDialogCovers(GetAnimationManager())) return;
    ForEachRunningNestedScene([&](AnimationManager& scene) { scene.MouseDown(x, y, button); });
}

void Korvane::SecondaryAnimsMouseUp(uint16_t x, uint16_t y, int button) {
    if (ModalDialogCovers(GetAnimationManager())) return;
    ForEachRunningNestedScene([&](AnimationManager& scene) { scene.MouseUp(x, y, button); });
}

// Pad input goes to the main scene alone, unlike keys and mouse, which also reach the nested ones.
void Korvane::OnJoystickMove(uint8_t pad, uint8_t stick, uint8_t direction, int16_t x, int16_t y) {
    if (animationManager) animationManager->JoystickMove(pad, stick, direction, x, y);
}

void Korvane::OnJoystickButtonDown(uint8_t pad, uint8_t button) {
    if (animationManager) animationManager->JoystickButtonDown(pad, button);
}

void Korvane::OnJoystickButtonUp(uint8_t pad, uint8_t button) {
    if (animationManager) animationManager->JoystickButtonUp(pad, button);
}

void Korvane::OnJoystickTrigger(uint8_t pad, uint8_t trigger, int16_t x, int16_t y) {
    if (animationManager) animationManager->JoystickTriggerMove(pad, trigger, x, y);
}
