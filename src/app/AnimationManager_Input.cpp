/*
 * Collects mouse and pad input in queues and hands it to the cast and the script frame by frame,
 * while keys skip the queues and go out at once. ProcessMouseEvents and ProcessJoystickEvents take
 * one input at a time, show it to the filter as an Event, map its position, call the cast and then
 * report the activity to the script. Mouse and pad share the warp position, which replaces the
 * reported one while it is set. Hovering and the block after a lost focus are updated in frames
 * without mouse input too.
 */
#include "app/AnimationManager.h"
#include "app/Event.h"
#include "app/Korvane.h"
#include "app/SceneHost.h"
#include "app/Script.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/TextEntry.h"
#include "cast/listeners/MouseMoveListener.h"
#include "foundation/Ascii.h"
#include "foundation/Clock.h"
#include "foundation/Numbers.h"

// Any call into the game may delete a nested scene along with its host, hence the weak references to `this`.

namespace {

constexpr uint32_t kHoverDelayMs = 1000;
constexpr int kWarpFrames = 2;

/// SDL also reports Num Lock and Caps Lock as modifiers.
int HeldModifiers(SDLMod mod) {
    // Escape with only Num Lock on yields 0 here, and so still counts as a plain Escape in
    // RouteKey.
    return mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_META);
}

template <typename T>
T TakeOldest(std::deque<T>& queue) {
    // Copied, not referenced, since pop_front destroys the element. The queue must not be empty.
    const T oldest = queue.front();
    queue.pop_front();
    return oldest;
}

}  // namespace

// Queueing

bool AnimationManager::MouseDown(int x, int y, int button) {
    return QueueMouse({Event::MouseDown, x, y, button});
}

bool AnimationManager::MouseUp(int x, int y, int button) {
    return QueueMouse({Event::MouseUp, x, y, button});
}

bool AnimationManager::MouseMove(int x, int y) {
    return QueueMouse({Event::MouseMove, x, y, 0});
}

bool AnimationManager::MouseDrag(int x, int y) {
    return QueueMouse({Event::MouseDrag, x, y, 0});
}

bool AnimationManager::JoystickTriggerMove(int pad, int trigger, int x, int y) {
    // QueuedInput has no field of its own for a trigger or a stick, so both travel in `button`.
    return QueuePad(pad, {Event::JoystickTriggerMove, x, y, trigger});
}

bool AnimationManager::JoystickButtonUp(int pad, int button) {
    return QueuePad(pad, {Event::JoystickButtonUp, 0, 0, button});
}

bool AnimationManager::JoystickButtonDown(int pad, int button) {
    return QueuePad(pad, {Event::JoystickButtonDown, 0, 0, button});
}

bool AnimationManager::JoystickMove(int pad, int stick, int direction, int x, int y) {
    return QueuePad(pad, {Event::JoystickMove, x, y, stick, direction});
}

bool AnimationManager::QueueMouse(const QueuedInput& input) {
    if (_masterInput) _mouse.queue.push_back(input);
    return true;
}

bool AnimationManager::QueuePad(int pad, const QueuedInput& input) {
    // The range check protects the array index: input for pad 4 is dropped, as the last queue is
    // number 3.
    if (_masterInput && pad >= 0 && pad < kPadCount) _padQueues[pad].push_back(input);
    return true;
}

void AnimationManager::DropQueuedInput() {
    _mouse.queue.clear();
    for (auto& queue : _padQueues) queue.clear();
}

// Coordinates and filters

void AnimationManager::MouseWarped(int x, int y) {
    // Both pointers hold the position as given; it is mapped into the scene when the next input is
    // delivered.
    _mouse.last = _padPointer = {x, y};
    _warp = {.to = {x, y}, .framesLeft = kWarpFrames};
}

AnimationManager::Position AnimationManager::WarpedOr(const QueuedInput& input) const {
    // Each axis is decided on its own. After MouseWarped(40, 60) an input at 300, 200 reads as 40,
    // 60.
    return {_warp.to.x == Warp::kUnset ? input.x : _warp.to.x, _warp.to.y == Warp::kUnset ? input.y : _warp.to.y};
}

int AnimationManager::TranslateX(int x) const {
    CastMember* member = HostMember();
    if (!member) return x;

    const AnimationManager* outer = OuterManager();
    // With the member at 100 and a scale of 2, screen position 300 becomes (300 - 100) / 2 = 100.
    const int inside = Kv::ToInt((static_cast<double>(x) - member->GetScaledX()) / member->GetScaleX());
    // TranslateX(0) is the offset that the outer scene itself adds: -50 if its own member lies at
    // 50 with scale 1. It is 0 when the outer scene has no host member.
    return Kv::WrappingAdd(inside, outer ? outer->TranslateX(0) : 0);
}

int AnimationManager::TranslateY(int y) const {
    CastMember* member = HostMember();
    if (!member) return y;

    const AnimationManager* outer = OuterManager();
    const int inside = Kv::ToInt((static_cast<double>(y) - member->GetScaledY()) / member->GetScaleY());
    return Kv::WrappingAdd(inside, outer ? outer->TranslateY(0) : 0);
}

AnimationManager::Position AnimationManager::ToScene(Position screen) {
    // The order matters: the host's own mapping expects coordinates that are already relative to
    // the scene.
    Position scene{TranslateX(screen.x), TranslateY(screen.y)};
    TransmogrifyCoordinates(scene.x, scene.y);
    return scene;
}

void AnimationManager::TransmogrifyCoordinates(int& x, int& y) {
    if (_host) _host->TransmogrifyCoordinates(x, y);
}

bool AnimationManager::MouseEventFilter(Event* event) {
    return !_host || _host->MouseEventFilter(event);
}

bool AnimationManager::JoystickEventFilter(Event* event) {
    return !_host || _host->JoystickEventFilter(event);
}

// The mouse

void AnimationManager::SetMouseMoveListener(MouseMoveListener* listener) {
    _mouse.listener = listener;
}

void AnimationManager::ProcessMouseEvents() {
    if (_mouse.queue.empty()) {
        // Without queued input the block is renewed from the focus state that SDL reports, so
        // regaining the focus in a quiet frame lifts it.
        UpdateInputBlock(SDL_GetAppState() & SDL_APPINPUTFOCUS);
        WatchForHover();
        return;
    }

    const Kv::Weak<AnimationManager> self = this;
    // `self` is tested first, since the queue dies with the manager. Input that a handler queues
    // meanwhile is still handled in this call.
    while (self && !_mouse.queue.empty()) {
        const bool hasFocus = _app->HasInputFocus();
        if (!_cast || !hasFocus || _mouse.blocked) {
            // One refused input discards the whole batch. The block is then worked out anew: the
            // click that returns the focus is lost, but the next one gets through.
            _mouse.queue.clear();
            UpdateInputBlock(hasFocus);
            return;
        }

        const QueuedInput input = TakeOldest(_mouse.queue);
        Event event(input.type, input.x, input.y, input.button);
        // The filter may delete the manager or the cast, so both are tested again before delivery.
        if (MouseEventFilter(&event) && self && _cast) DeliverMouse(input);
    }
}

/// The click that brings the focus back to a faded scene is not meant for the scene.
void AnimationManager::UpdateInputBlock(bool hasFocus) {
    // The main manager's alpha counts, even if this is a nested scene with a fade of its own.
    _mouse.blocked = !hasFocus && MainManager().GetMasterAlpha() < kFullyVisible;
}

void AnimationManager::WatchForHover() {
    const uint32_t ticks = Kv::Clock::Ticks();
    // 0 stands for no mouse input so far; the delay then counts from this first quiet frame.
    if (_mouse.lastTicks == 0) _mouse.lastTicks = ticks;
    // After input at tick 5000 the hover comes at 6000, not at 5999. The unsigned subtraction
    // stays right when the counter wraps.
    if (!_cast || _mouse.hovering || ticks - _mouse.lastTicks < kHoverDelayMs) return;

    // Set before the call, which may delete this manager. It also keeps one rest of the mouse from
    // being reported twice.
    _mouse.hovering = true;
    _cast->MouseHover(_mouse.last.x, _mouse.last.y);
}

void AnimationManager::DeliverMouse(const QueuedInput& input) {
    // The caller has made sure that there is a cast.
    _cast->ClearMouseButtonsTaken();

    const Position at = ToScene({input.x, input.y});
    const bool warped = _warp.to.x != Warp::kUnset || _warp.to.y != Warp::kUnset;
    // While a warp is set, `last` follows the warp position and `at` still follows the event, so
    // the two can differ.
    _mouse.last = warped ? ToScene(WarpedOr(input)) : at;
    _mouse.lastTicks = Kv::Clock::Ticks();

    const Kv::Weak<AnimationManager> self = this;
    DispatchMouse(input, at);
    if (self && _cast && _mouse.hovering) {
        // The cast decides whether the hover outlives this input, and is told whether it was a
        // plain move. The answer is stored only if the manager survived the call.
        const bool goesOn = _cast->MouseHoverEnded(_mouse.last.x, _mouse.last.y, input.type == Event::MouseMove);
        if (self) _mouse.hovering = goesOn;
    }
    // The script hears of the activity even when the move listener kept the input from the cast.
    if (self && _script) _script->UserActivity(_mouse.last.x, _mouse.last.y, _mouse.lastTicks);
}

void AnimationManager::DispatchMouse(const QueuedInput& input, Position at) {
    const Kv::Weak<AnimationManager> self = this;
    const bool drag = input.type == Event::MouseDrag;
    if ((drag || input.type == Event::MouseMove) && MoveListenerTakes(drag, at)) return;
    if (!self || !_cast) return;

    switch (input.type) {
        case Event::MouseDown: _cast->MouseDown(_mouse.last.x, _mouse.last.y, input.button); break;
        case Event::MouseUp: _cast->MouseUp(_mouse.last.x, _mouse.last.y, input.button); break;
        // A plain move uses the event's own position, as the move listener does; clicks and drags
        // use the one that a warp can override.
        case Event::MouseMove: _cast->MouseMove(at.x, at.y); break;
        case Event::MouseDrag: _cast->MouseDrag(_mouse.last.x, _mouse.last.y); break;
    }
}

bool AnimationManager::MoveListenerTakes(bool drag, Position at) {
    // A weak copy, because MouseMoved may delete the listener or set another one.
    const Kv::Weak<MouseMoveListener> listener = _mouse.listener;
    if (listener && listener->MouseMoved(at.x, at.y)) return true;
    // A drag is offered as a move first, and as a drag only if that was not taken.
    return drag && listener && listener->MouseDragged(at.x, at.y);
}

// Game pads

void AnimationManager::ProcessJoystickEvents() {
    const Kv::Weak<AnimationManager> self = this;
    for (int pad = 0; pad < kPadCount; ++pad) {
        while (self && !_padQueues[pad].empty()) {
            // Taken off before the cast is tested, so that the loop ends without a cast too.
            const QueuedInput input = TakeOldest(_padQueues[pad]);
            if (!_cast) continue;

            Event event = input.type == Event::JoystickMove
                              ? Event(input.type, input.x, input.y, input.direction, input.button)
                              : Event(input.type, input.x, input.y, input.button);
            if (JoystickEventFilter(&event) && self && _cast) DeliverPad(input);
        }
    }
}

void AnimationManager::DeliverPad(const QueuedInput& input) {
    _cast->ClearJoystickButtonsTaken();

    const Position stick = WarpedOr(input);
    const int x = _app->JoystickXToMouseX(stick.x);
    const int y = _app->JoystickYToMouseY(stick.y);
    // The cast gets x and y as the application maps them; only the stored pointer, which the
    // script sees, is translated into the nested scene.
    _padPointer = {TranslateX(x), TranslateY(y)};
    const uint32_t ticks = Kv::Clock::Ticks();

    const Kv::Weak<AnimationManager> self = this;
    switch (input.type) {
        // For a trigger the raw `input.x` is passed along and `input.y` is not; a stick move
        // passes both, unaffected by a warp.
        case Event::JoystickTriggerMove: _cast->JoystickTriggerMove(x, y, input.x, input.button); break;
        case Event::JoystickButtonUp: _cast->JoystickButtonUp(x, y, input.button); break;
        case Event::JoystickButtonDown: _cast->JoystickButtonDown(x, y, input.button); break;
        case Event::JoystickMove: _cast->JoystickMove(x, y, input.x, input.y, input.direction, input.button); break;
    }
    if (self && _script) _script->UserActivity(_padPointer.x, _padPointer.y, ticks);
}

// Keys

template <typename Handler>
bool AnimationManager::RouteKey(SDLKey key, SDLMod mod, uint16_t unicode, Handler handler) {
    // These combinations belong to the desktop.
    if (key == SDLK_ESCAPE && HeldModifiers(mod) != 0) return false;

    const uint16_t character = TranslateKey(key, mod, unicode);
    // Judged by the untranslated code, since `character` is the same for all codes above the ASCII
    // range.
    const bool alphaNumeric = AlphaNumeric(key, mod, unicode);

    const Kv::Weak<AnimationManager> self = this;
    // Returns without touching a member, as the handler may have deleted the manager.
    if (_masterInput && _cast && handler(*_cast, key, mod, character, alphaNumeric)) return true;
    // The script gets its chance even with the master input off.
    return self && _script && handler(*_script, key, mod, character, alphaNumeric);
}

bool AnimationManager::KeyDown(SDLKey key, SDLMod mod, uint16_t unicode) {
    // Generic, because the same call has to compile for a Cast and for a Script.
    return RouteKey(key, mod, unicode, [](auto& target, auto... stroke) { return target.KeyDown(stroke...); });
}

bool AnimationManager::KeyUp(SDLKey key, SDLMod mod, uint16_t unicode) {
    return RouteKey(key, mod, unicode, [](auto& target, auto... stroke) { return target.KeyUp(stroke...); });
}

uint16_t AnimationManager::TranslateKey(SDLKey, SDLMod, uint16_t unicode) {
    // 65 stays 65, while 233 becomes 127.
    return std::min<uint16_t>(unicode, Kv::Ascii::kLast);
}

bool AnimationManager::AlphaNumeric(SDLKey, SDLMod mod, uint16_t unicode) {
    if (Kv::Ascii::IsDigit(unicode)) {
        const int held = HeldModifiers(mod);
        // True for either Shift key alone. A digit with no modifier, or with Ctrl and Shift
        // together, still counts as alphanumeric.
        const bool onlyShift = held != 0 && (held & ~KMOD_SHIFT) == 0;
        return !onlyShift;
    }
    return Kv::TextEntry::IsAlphaNumeric(unicode);
}
