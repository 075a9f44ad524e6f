#include "app/JoystickXInput.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <utility>

#include "app/EventHandler.h"
#include "foundation/Clock.h"
#include "foundation/Numbers.h"

namespace PadControl = Kv::PadControl;
namespace PadEvent = Kv::PadEvent;
using Kv::Platform::kPadCount;

namespace {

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

bool IsPad(int pad) {
    return pad >= 0 && pad < kPadCount;
}

uint16_t MotorSpeed(float percent) {
    return static_cast<uint16_t>(std::clamp(Kv::ToInt(percent / 100.0 * UINT16_MAX), 0, UINT16_MAX));
}

/// Hands the caller a copy of each event that `produce` makes.
template <typename Produce>
void Emit(std::vector<SDL_Event*>* out, int pad, Produce produce) {
    if (!out || !IsPad(pad)) return;

    std::vector<SDL_Event> events;
    produce(Kv::PadMapper::Output{events, pad});
    for (const SDL_Event& event : events) out->push_back(new SDL_Event(event));
}

}  // namespace

bool JoystickXInput::_inUse = false;
uint32_t JoystickXInput::_startTime = 0;
uint32_t JoystickXInput::_elapsedTime = 0;
std::array<std::bitset<PadControl::kCount>, kPadCount> JoystickXInput::_btnUnMap;
std::bitset<kPadCount> JoystickXInput::_updateMappings;

JoystickXInput::JoystickXInput() {
    _updateMappings.reset();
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
    return _inUse && IsPad(padId) ? Kv::Platform::GetPadSource() : nullptr;
}

void JoystickXInput::SetID(int id) {
    if (!IsPad(id)) return;

    padId = id;
    SetDefaultRemaps();
    UpdateJoystickState();
    UpdateDefaults();
}

int32_t JoystickXInput::UpdateJoystickState() {
    const bool wasConnected = std::exchange(connected, false);
    Kv::Platform::PadSource* source = Source();
    if (!source) return 0;

    previousState = currentState;
    connected = source->Read(padId, currentState);
    if (!connected) return kNotConnected;

    if (wasConnected && _updateMappings[padId]) UpdateDefaults();
    return 0;
}

int JoystickXInput::Joystick_PollEvent(std::vector<SDL_Event*>* out, int pad) {
    _elapsedTime = Kv::Clock::Ticks() - _startTime;
    if (vibrationStopTime && Kv::Clock::Elapsed(_elapsedTime, *vibrationStopTime) > 0) {
        SetVibrationPercent(0, 0, kNoStopTime);
        vibrationStopTime.reset();
    }
    Emit(out, pad, [&](const auto& output) { _mapper.Poll(output, previousState, currentState, _elapsedTime); });
    return 0;
}

void JoystickXInput::MapControlButton(int id, int eventType, int code) {
    _mapper.Map(id, eventType, code);
    if (IsPad(padId) && PadControl::IsValid(id)) _btnUnMap[padId].reset(id - PadControl::First);
}

void JoystickXInput::UnMapControlButton(int pad, int id) {
    if (!IsPad(pad) || !PadControl::IsValid(id)) return;

    _btnUnMap[pad].set(id - PadControl::First);
    _updateMappings.set(pad);
}

void JoystickXInput::SetDefaultRemaps() {
    // Not through `MapControlButton`, which would forget what a game unmapped before `SetID`.
    for (const auto& remap : kDefaultRemaps) _mapper.Map(remap.id, remap.eventType, remap.code);
}

void JoystickXInput::UpdateDefaults() {
    if (!IsPad(padId)) return;

    for (int id = PadControl::First; id <= PadControl::Last; ++id) {
        if (_btnUnMap[padId][id - PadControl::First]) _mapper.Map(id, 0, 0);
    }
    _updateMappings.reset(padId);
}

void JoystickXInput::SetVibrationPercent(float left, float right, uint32_t ms) {
    Kv::Platform::PadSource* source = Source();
    if (!source) return;

    source->Vibrate(padId, MotorSpeed(left), MotorSpeed(right));
    if (ms != kNoStopTime) vibrationStopTime = _elapsedTime + ms;
}

void JoystickXInput::AddJoystickDownEvent(std::vector<SDL_Event*>* out, int pad, int id, int alias, int x, int y) {
    Emit(out, pad, [&](const auto& output) { _mapper.Press(output, id, alias, x, y); });
}

void JoystickXInput::AddJoystickUpEvent(std::vector<SDL_Event*>* out, int pad, int id, int alias) {
    Emit(out, pad, [&](const auto& output) { _mapper.Release(output, id, alias); });
}
