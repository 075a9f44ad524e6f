#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/PadControl.h"
#include "foundation/Api.h"

namespace Kv::Platform {
class PadSource;
}

/// One of the four game pads. The main loop polls them and dispatches their events; `Application::GetJoystick` hands
/// out those that are connected.
///
/// By default A, B and X are the left, right and middle mouse button, and the left stick and the direction pad move
/// the pointer. The other controls reach the game's joystick handlers. Control ids are those of `Kv::PadControl` and
/// event types those of `Kv::PadEvent`; an id or a pad out of range does nothing. For the main thread only.
class KORVANE_API JoystickXInput {
public:
    /// What `UpdateJoystickState` answers for a pad that is not plugged in.
    static constexpr int32_t kNotConnected = 1167;
    /// As the time of `SetVibrationPercent`: sets no stop, and leaves an earlier one in force.
    static constexpr uint32_t kNoStopTime = UINT32_MAX;

    JoystickXInput();
    JoystickXInput(const JoystickXInput& other);
    JoystickXInput& operator=(const JoystickXInput& other);
    ~JoystickXInput();

    /// Starts using the platform's pads. The argument has no meaning.
    static void Initialize(bool);
    /// Stops the motors.
    static void Shutdown();
    /// While off, every pad reads as disconnected.
    static void Enable(bool on) { _inUse = on; }

    /// Makes this object pad 0 to 3, with the default mapping less what was unmapped for that pad.
    void SetID(int id);
    bool IsConnected() const;
    /// Reads the pad. Gives 0 or `kNotConnected`.
    int32_t UpdateJoystickState();
    /// Appends the events of the last reading, which the caller deletes. Always 0.
    int Joystick_PollEvent(std::vector<SDL_Event*>* out, int pad);

    /// Makes a control send this event type and code; 0 for either keeps the control's own.
    void MapControlButton(int id, int eventType, int code);
    /// Gives a control its own type and code back, at the pad's next reading or its `SetID`.
    static void UnMapControlButton(int pad, int id);
    void SetDefaultRemaps();
    /// Applies this pad's unmappings now.
    void UpdateDefaults();
    /// Whether a control that is mapped to this mouse button is held.
    bool IsMouseButtonDown(int button) const;

    /// How often sticks and analog triggers are reported; 50 ms at first.
    void SetButtonRepeat(uint32_t ms);
    /// How often the direction pad is looked at. With 0, as at first: at each change and each button repeat.
    void SetAxisRepeat(uint32_t ms);
    /// Within this distance of an axis, a stick's direction is straight rather than diagonal.
    void Set4DirectionDeadZone(int distance);
    /// Reports how far the triggers are pulled, instead of their presses and releases.
    void SetAnalogTriggers(bool on);

    /// Runs the motors at 0 to 100 per cent, and stops them at the first poll more than `ms` after the last one.
    void SetVibrationPercent(float left, float right, uint32_t ms);

    /// For a game that feeds controls of its own: these append what a press or a release of that control sends.
    void AddJoystickDownEvent(std::vector<SDL_Event*>* out, int pad, int id, int alias, int x, int y);
    void AddJoystickUpEvent(std::vector<SDL_Event*>* out, int pad, int id, int alias);

private:
    /// The fields of one pad: its place, its readings and its mapping.
    struct Pad;

    /// Null while pads are not in use, or this object is none of them.
    Kv::Platform::PadSource* Source() const;

    std::unique_ptr<Pad> _pad;

    static bool _inUse;
    static uint32_t _startTime;
    /// Since `_startTime`, as of the last poll of any pad.
    static uint32_t _elapsedTime;
};
