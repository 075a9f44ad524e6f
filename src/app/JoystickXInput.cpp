/*
 * Turns the state of one game pad per object into SDL events. After `Initialize` and `SetID`,
 * `UpdateJoystickState` reads the pad while keeping the reading before it, and
 * `Joystick_PollEvent` has the mapper produce events from the two. Mappings belong to each object,
 * but unmappings are kept by pad number in tables shared by all objects and reach a mapper later,
 * through `UpdateDefaults`. The clock is shared as well, and vibration is timed by it.
 */
#include "app/JoystickXInput.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <utility>

#include "app/EventHandler.h"
#include "app/PadMapper.h"
#include "foundation/Clock.h"
#include "foundation/Numbers.h"
#include "platform/GamePads.h"

namespace PadControl = Kv::PadControl;
namespace PadEvent = Kv::PadEvent;
using Kv::Platform::kPadCount;

namespace {

// Press and release are separate controls, so each button needs two rows.
constexpr struct {
    int id;
    int eventType;
    int code;
} kDefaultRemaps[] = {
    {PadControl::AReleased, PadEvent::MouseButtonUp, SDL_BUTTON_LEFT},
    {PadControl::APressed, PadEvent::MouseButtonDown, SDL_BUTTON_LEFT},
    {PadControl::BReleased, PadEvent::MouseButtonUp, SDL_BUTTON_RIGHT},
    {PadControl::BPressed, PadEvent::MouseButtonDown, SDL_BUTTON_RIGHT},
    {PadControl::XReleased, PadEvent::MouseButtonUp, SDL_BUTTON_MIDDLE},
    {PadControl::XPressed, PadEvent::MouseButtonDown, SDL_BUTTON_MIDDLE},
    {PadControl::LeftStick, PadEvent::MouseMotion, 0},
    {PadControl::DirectionPadAsPointer, PadEvent::MouseMotion, 0},
};

// Which controls each pad has had unmapped, and the pads that have unmappings still to apply.
std::array<std::bitset<PadControl::kCount>, kPadCount> unmapped;
std::bitset<kPadCount> unmappingsPending;

bool IsPad(int pad) {
    return pad >= 0 && pad < kPadCount;
}

// 100 percent gives 65535; 150 would give about 98302 and is clamped to 65535, and negative values
// become 0.
uint16_t MotorSpeed(float percent) {
    return static_cast<uint16_t>(std::clamp(Kv::ToInt(percent / 100.0 * UINT16_MAX), 0, UINT16_MAX));
}

/// Hands the caller a copy of each event that `produce` makes.
template <typename Produce>
void Emit(std::vector<SDL_Event*>* out, int pad, Produce produce) {
    if (!out || !IsPad(pad)) return;

    std::vector<SDL_Event> events;
    produce(Kv::PadMapper::Output{events, pad});
    // Allocated with `new`, so the events in `out` are the caller's to delete.
    for (const SDL_Event& event : events) out->push_back(new SDL_Event(event));
}

}  // namespace

bool JoystickXInput::_inUse = false;
uint32_t JoystickXInput::_startTime = 0;
uint32_t JoystickXInput::_elapsedTime = 0;
struct JoystickXInput::Pad {
    int padId = -1;
    bool connected = false;
    Kv::Platform::PadState previousState;
    Kv::Platform::PadState currentState;
    // On the scale of `_elapsedTime`, in milliseconds since `Initialize`; empty when no stop is
    // due.
    std::optional<uint32_t> vibrationStopTime;
    Kv::PadMapper mapper;
};

JoystickXInput::JoystickXInput() : _pad(std::make_unique<Pad>()) {
    unmappingsPending.reset();
}

// Copies the pad's whole state, ID and mapper included, so both objects then follow the same pad
// independently.
JoystickXInput::JoystickXInput(const JoystickXInput& other) : _pad(std::make_unique<Pad>(*other._pad)) {}

JoystickXInput& JoystickXInput::operator=(const JoystickXInput& other) {
    *_pad = *other._pad;
    return *this;
}

// Defined here, where `Pad` is a complete type, as `unique_ptr` needs in order to delete it.
JoystickXInput::~JoystickXInput() = default;

bool JoystickXInput::IsConnected() const {
    return _pad->connected;
}

void JoystickXInput::Initialize(bool) {
    _inUse = Kv::Platform::GetPadSource() != nullptr;
    _startTime = Kv::Clock::Ticks();
}

void JoystickXInput::Shutdown() {
    Kv::Platform::PadSource* source = Kv::Platform::GetPadSource();
    if (!source) return;

    for (int pad = 0; pad < kPadCount; ++pad) source->Vibrate(pad, 0, 0);
}

Kv::Platform::PadSource* JoystickXInput::Source() const {
    // Null before `Initialize` and until `SetID` has accepted an ID, which turns reading and
    // vibrating into no-ops.
    return _inUse && IsPad(_pad->padId) ? Kv::Platform::GetPadSource() : nullptr;
}

void JoystickXInput::SetID(int id) {
    if (!IsPad(id)) return;

    _pad->padId = id;
    // The defaults go in first, so that `UpdateDefaults` can then take out what was unmapped for
    // this pad. It is called directly because `UpdateJoystickState` applies unmappings just to a
    // pad that was connected at the reading before, too.
    SetDefaultRemaps();
    UpdateJoystickState();
    UpdateDefaults();
}

int32_t JoystickXInput::UpdateJoystickState() {
    // Cleared up front, so that an object without a source reads as disconnected although the
    // result is 0.
    const bool wasConnected = std::exchange(_pad->connected, false);
    Kv::Platform::PadSource* source = Source();
    if (!source) return 0;

    // Must precede the read, which overwrites `currentState`; otherwise no change could be seen
    // between the two.
    _pad->previousState = _pad->currentState;
    _pad->connected = source->Read(_pad->padId, _pad->currentState);
    if (!_pad->connected) return kNotConnected;

    if (wasConnected && unmappingsPending[_pad->padId]) UpdateDefaults();
    return 0;
}

int JoystickXInput::Joystick_PollEvent(std::vector<SDL_Event*>* out, int pad) {
    // The shared time moves on here and nowhere else after start-up, so a vibration's length
    // counts from the latest poll.
    _elapsedTime = Kv::Clock::Ticks() - _startTime;
    // Motors are stopped by polling, not by a timer: 300 ms set at time 5000 are due at 5300, and
    // a poll at 5310 ends them. This happens even if `out` is null.
    if (_pad->vibrationStopTime && Kv::Clock::Elapsed(_elapsedTime, *_pad->vibrationStopTime) > 0) {
        SetVibrationPercent(0, 0, kNoStopTime);
        _pad->vibrationStopTime.reset();
    }
    Emit(out, pad,
         [&](const auto& output) { _pad->mapper.Poll(output, _pad->previousState, _pad->currentState, _elapsedTime); });
    return 0;
}

void JoystickXInput::MapControlButton(int id, int eventType, int code) {
    _pad->mapper.Map(id, eventType, code);
    // Withdraws an earlier unmapping, which `UpdateDefaults` would otherwise apply over the new
    // mapping. Before `SetID` there is no pad to withdraw it for, and the defaults set there
    // replace mappings of the same controls.
    if (IsPad(_pad->padId) && PadControl::IsValid(id)) unmapped[_pad->padId].reset(id - PadControl::First);
}

void JoystickXInput::UnMapControlButton(int pad, int id) {
    if (!IsPad(pad) || !PadControl::IsValid(id)) return;

    // Touches the shared tables but not this object's mapper, since `pad` may belong to another
    // object.
    unmapped[pad].set(id - PadControl::First);
    unmappingsPending.set(pad);
}

void JoystickXInput::SetDefaultRemaps() {
    // Not through `MapControlButton`, which would forget what a game unmapped before `SetID`.
    for (const auto& remap : kDefaultRemaps) _pad->mapper.Map(remap.id, remap.eventType, remap.code);
}

void JoystickXInput::UpdateDefaults() {
    if (!IsPad(_pad->padId)) return;

    for (int id = PadControl::First; id <= PadControl::Last; ++id) {
        if (unmapped[_pad->padId][id - PadControl::First]) _pad->mapper.Map(id, 0, 0);
    }
    // Clears the pending mark alone; the set of unmapped controls stays, so a later `SetID`
    // applies it again.
    unmappingsPending.reset(_pad->padId);
}

void JoystickXInput::SetVibrationPercent(float left, float right, uint32_t ms) {
    Kv::Platform::PadSource* source = Source();
    if (!source) return;

    source->Vibrate(_pad->padId, MotorSpeed(left), MotorSpeed(right));
    // Without a stop time, one set earlier stays in force and will still end the vibration.
    if (ms != kNoStopTime) _pad->vibrationStopTime = _elapsedTime + ms;
}

void JoystickXInput::AddJoystickDownEvent(std::vector<SDL_Event*>* out, int pad, int id, int alias, int x, int y) {
    Emit(out, pad, [&](const auto& output) { _pad->mapper.Press(output, id, alias, x, y); });
}

void JoystickXInput::AddJoystickUpEvent(std::vector<SDL_Event*>* out, int pad, int id, int alias) {
    Emit(out, pad, [&](const auto& output) { _pad->mapper.Release(output, id, alias); });
}

bool JoystickXInput::IsMouseButtonDown(int button) const {
    // `EventHandler::DispatchMotion` asks this for motion made by a pad; `button` is compared with
    // mapped codes, not with the pad's own buttons.
    return _pad->mapper.IsCodeDown(button);
}

void JoystickXInput::SetButtonRepeat(uint32_t ms) {
    // This and the next three settings live in the object's own mapper, so other objects keep
    // theirs, while a copy takes them along.
    _pad->mapper.buttonRepeat = ms;
}

void JoystickXInput::SetAxisRepeat(uint32_t ms) {
    _pad->mapper.axisRepeat = ms;
}

void JoystickXInput::Set4DirectionDeadZone(int distance) {
    _pad->mapper.fourDirDeadZone = distance;
}

void JoystickXInput::SetAnalogTriggers(bool on) {
    _pad->mapper.analogTriggers = on;
}
