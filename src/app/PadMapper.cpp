/*
 * Compares two states of a game pad and appends the resulting button and motion events, in SDL's
 * mouse-event layouts, to the caller's list. `Poll` sends releases first, then one direction of
 * the pad, then the other buttons, and on a button tick the analog triggers and sticks.
 * `aliasDown` carries over between calls: `Press` sets an alias and sends no second button event
 * while it is set, and `Release` clears it. Event types and codes come from `Map`, or from the
 * control's own defaults where these are 0.
 */
#include "app/PadMapper.h"

#include <algorithm>
#include <cstdlib>

#include "app/EventHandler.h"
#include "foundation/Clock.h"

namespace Kv {
namespace {

namespace PadBit = Platform::PadBit;
using namespace PadControl;

// The triggers, while they count as buttons.
constexpr uint32_t kLeftTriggerBit = 1 << 16;
constexpr uint32_t kRightTriggerBit = 1 << 17;

struct PadButton {
    uint32_t bit;
    int released;
    int pressed;
};

/// In the order of their events. A button's alias is its place here, counted from 1.
constexpr PadButton kButtons[] = {
    {PadBit::Up, UpReleased, UpPressed},
    {PadBit::Down, DownReleased, DownPressed},
    {PadBit::Left, LeftReleased, LeftPressed},
    {PadBit::Right, RightReleased, RightPressed},
    {PadBit::Start, StartReleased, StartPressed},
    {PadBit::Back, BackReleased, BackPressed},
    {PadBit::LeftStick, LeftStickReleased, LeftStickPressed},
    {PadBit::RightStick, RightStickReleased, RightStickPressed},
    {PadBit::LeftShoulder, LeftShoulderReleased, LeftShoulderPressed},
    {PadBit::RightShoulder, RightShoulderReleased, RightShoulderPressed},
    {PadBit::A, AReleased, APressed},
    {PadBit::B, BReleased, BPressed},
    {PadBit::X, XReleased, XPressed},
    {PadBit::Y, YReleased, YPressed},
    {kLeftTriggerBit, LeftTriggerReleased, LeftTriggerPressed},
    {kRightTriggerBit, RightTriggerReleased, RightTriggerPressed},
};

// What `GetStateAlias` gives for an id outside `kButtons`, and so the one held flag that the four
// diagonals share. With the sixteen buttons it makes the seventeen aliases of `aliasDown`.
constexpr int kDiagonalAlias = 0;
constexpr uint32_t kVertical = PadBit::Up | PadBit::Down;
constexpr uint32_t kHorizontal = PadBit::Left | PadBit::Right;

// Pointer motions, in thousandths of a pixel.
constexpr int kStraight = 10000;
// 10000 divided by the square root of 2, so that a diagonal motion is as long as a straight one.
constexpr int kSlanted = 7071;

/// The first one that matches is pressed.
constexpr struct {
    uint32_t held;
    // These bits must be up. Up and Left together fail the Up row, whose mask includes Left, and
    // match the up-left row; Up and Down together match the Up row, which ignores Down.
    uint32_t notHeld;
    int id;
    int x;
    int y;
} kDirections[] = {
    {PadBit::Up, kHorizontal, UpPressed, 0, kStraight},
    {PadBit::Down, kHorizontal, DownPressed, 0, -kStraight},
    {PadBit::Left, kVertical, LeftPressed, -kStraight, 0},
    {PadBit::Right, kVertical, RightPressed, kStraight, 0},
    {PadBit::Up | PadBit::Left, 0, UpLeftPressed, -kSlanted, kSlanted},
    {PadBit::Up | PadBit::Right, 0, UpRightPressed, kSlanted, kSlanted},
    {PadBit::Down | PadBit::Left, 0, DownLeftPressed, -kSlanted, -kSlanted},
    {PadBit::Down | PadBit::Right, 0, DownRightPressed, kSlanted, -kSlanted},
};

/// 24 per cent of a stick's reach.
constexpr int kStickDeadZone = 7864;

// Relies on the four directions heading `kButtons`: their aliases are 1 to 4, and the diagonals' 0
// stays outside.
bool IsDirectionAlias(int alias) {
    return alias >= PadMapper::GetStateAlias(UpPressed) && alias <= PadMapper::GetStateAlias(RightPressed);
}

/// True, with the next tick planned, when `next` lies before `now`.
bool TakeTick(uint32_t& next, uint32_t period, uint32_t now) {
    if (Clock::Elapsed(now, next) <= 0) return false;

    // Counted from now, not from the missed time: with a period of 50, a tick due at 50 but taken
    // at 120 is followed by one due at 170, with no catching up.
    next = now + period;
    return true;
}

// The horizontal test comes first and wins when both axes are within `deadZone`. With 5000,
// (12000, 3000) is right and (3000, 12000) is up; the check for an x of 0 lets a purely vertical
// stick reach the second test. Position (0, 0) would come out as down, so the caller must rule it
// out.
int StickDirection(Platform::StickPosition stick, int deadZone) {
    const bool left = stick.x < 0;
    const bool up = stick.y > 0;
    if (std::abs(stick.y) <= deadZone && stick.x != 0) return left ? StickLeft : StickRight;
    if (std::abs(stick.x) <= deadZone) return up ? StickUp : StickDown;
    if (up) return left ? StickUpLeft : StickUpRight;
    return left ? StickDownLeft : StickDownRight;
}

void AddButtonEvent(const PadMapper::Output& out, int type, int code, Uint8 state) {
    SDL_MouseButtonEvent& event = out.events.emplace_back(SDL_Event{.button = {}}).button;
    event.type = static_cast<Uint8>(type);
    event.which = static_cast<Uint8>(out.pad);
    event.button = static_cast<Uint8>(code);
    event.state = state;
}

void AddMotionEvent(const PadMapper::Output& out, int type, int code, int x, int y) {
    SDL_MouseMotionEvent& event = out.events.emplace_back(SDL_Event{.motion = {}}).motion;
    event.type = static_cast<Uint8>(type);
    event.which = static_cast<Uint8>(out.pad);
    event.state = static_cast<Uint8>(code);
    event.xrel = static_cast<Sint16>(x);
    event.yrel = static_cast<Sint16>(y);
}

}  // namespace

int PadMapper::GetStateAlias(int id) {
    const auto isButton = [id](const PadButton& button) { return id == button.released || id == button.pressed; };
    const PadButton* button = std::ranges::find_if(kButtons, isButton);
    return button == std::end(kButtons) ? 0 : static_cast<int>(button - kButtons) + 1;
}

void PadMapper::Map(int id, int eventType, int code) {
    if (IsValid(id)) controls[id - First] = {eventType, code, GetStateAlias(id)};
}

// Looks among the codes given to `Map`; the control's id, which events carry when no code is
// mapped, does not count here.
bool PadMapper::IsCodeDown(int code) const {
    for (int id = First; id <= RightTriggerPressed; ++id) {
        if (Control(id).code == code && aliasDown[Control(id).alias]) return true;
    }
    return false;
}

void PadMapper::Poll(const Output& out, const Platform::PadState& previous, const Platform::PadState& current,
                     uint32_t now) {
    const bool axisTick = axisRepeat != 0 && TakeTick(nextAxisTick, axisRepeat, now);
    const bool buttonTick = TakeTick(nextButtonTick, buttonRepeat, now);
    const bool changed = current.packet != previous.packet;
    if (!changed && !axisTick && !buttonTick) return;

    const uint32_t held = HeldBits(current);
    // Before the presses, because releasing a direction also frees the diagonal alias: with an
    // `axisRepeat` of 0, a slide from up-left to up-right sends the release of Left and then the
    // new diagonal in one poll.
    if (changed) AddReleases(out, HeldBits(previous) & ~held);
    if (axisTick || axisRepeat == 0) AddDirectionPress(out, held);
    AddButtonPresses(out, held);
    if (!buttonTick) return;

    AddAnalogTriggers(out, current);
    AddStick(out, LeftStick, current.leftStick, leftStickActive);
    AddStick(out, RightStick, current.rightStick, rightStickActive);
}

uint32_t PadMapper::HeldBits(const Platform::PadState& state) const {
    if (analogTriggers) return state.buttons;
    // Any pull at all counts as pressed. In analog mode the bits stay out, so the triggers send no
    // button events.
    return state.buttons | (state.leftTrigger ? kLeftTriggerBit : 0) | (state.rightTrigger ? kRightTriggerBit : 0);
}

void PadMapper::AddReleases(const Output& out, uint32_t released) {
    for (const PadButton& button : kButtons) {
        if (released & button.bit) Release(out, button.released, GetStateAlias(button.released));
    }
}

void PadMapper::AddDirectionPress(const Output& out, uint32_t held) {
    for (const auto& direction : kDirections) {
        if ((held & (direction.held | direction.notHeld)) != direction.held) continue;
        return Press(out, direction.id, GetStateAlias(direction.id), direction.x, direction.y);
    }
}

void PadMapper::AddButtonPresses(const Output& out, uint32_t held) {
    for (const PadButton& button : kButtons) {
        if (held & button.bit & ~(kVertical | kHorizontal)) Press(out, button.pressed, GetStateAlias(button.pressed));
    }
}

void PadMapper::AddAnalogTriggers(const Output& out, const Platform::PadState& state) const {
    const bool wanted = analogTriggers || Control(AnalogTriggers).eventType != 0;
    if (!wanted || (state.leftTrigger == 0 && state.rightTrigger == 0)) return;

    AddMotionEvent(out, TypeOf(AnalogTriggers, PadEvent::Trigger), CodeOf(AnalogTriggers), state.leftTrigger,
                   state.rightTrigger);
}

void PadMapper::AddStick(const Output& out, int id, Platform::StickPosition stick, bool& active) const {
    const int ownType = id == LeftStick ? PadEvent::LeftStick : PadEvent::RightStick;
    const int deadZone = deadZoneEnabled ? kStickDeadZone : 0;
    const bool centred = std::abs(stick.x) <= deadZone && std::abs(stick.y) <= deadZone;

    if (!centred) {
        AddMotionEvent(out, TypeOf(id, ownType), CodeOf(StickDirection(stick, fourDirDeadZone)), stick.x, stick.y);
    } else if (active) {
        // Sent once on the return to the centre; `active` then keeps a resting stick quiet.
        AddMotionEvent(out, ownType, StickCentred, 0, 0);
    }
    active = !centred;
}

void PadMapper::Press(const Output& out, int id, int alias, int x, int y) {
    if (!IsValid(id) || alias < 0 || alias >= kAliasCount) return;

    // A motion is sent without touching the alias, so a held direction goes on moving the pointer
    // with each call; the other buttons pass an x and y of 0 and take the path below.
    if (DirectionPadMovesPointer() && (x != 0 || y != 0)) {
        return AddMotionEvent(out, Control(DirectionPadAsPointer).eventType, CodeOf(id), x, y);
    }
    if (aliasDown[alias]) return;

    aliasDown[alias] = true;
    AddButtonEvent(out, TypeOf(id, PadEvent::ButtonDown), CodeOf(id), SDL_PRESSED);
}

void PadMapper::Release(const Output& out, int id, int alias) {
    if (!IsValid(id) || alias < 0 || alias >= kAliasCount) return;

    aliasDown[alias] = false;
    if (IsDirectionAlias(alias)) {
        aliasDown[kDiagonalAlias] = false;
        if (DirectionPadMovesPointer()) return;
    }
    AddButtonEvent(out, TypeOf(id, PadEvent::ButtonUp), CodeOf(id), SDL_RELEASED);
}

}  // namespace Kv
