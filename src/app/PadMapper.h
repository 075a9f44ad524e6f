#pragma once

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/PadControl.h"
#include "platform/GamePads.h"

/// What one control of a game pad sends.
struct JoystickControl {
    int eventType = 0;  ///< 0 for the control's own type.
    int code = 0;       ///< 0 for the control's id.
    int alias = 0;      ///< Shared by a button's press and release; under it the button is remembered as held.
};

namespace Kv {

/// Turns the successive states of one game pad into events. It knows no device and no clock.
class PadMapper {
public:
    /// Where the events of one call go, and which pad they are said to come from.
    struct Output {
        std::vector<SDL_Event>& events;
        int pad;
    };

    static int GetStateAlias(int id);

    /// An id out of range is ignored.
    void Map(int id, int eventType, int code);
    /// Whether a button that is mapped to this code is held.
    bool IsCodeDown(int code) const;

    /// Adds the events that lead from `previous` to `current`, and those that repeat at the time `now`, in ms.
    void Poll(const Output& out, const Platform::PadState& previous, const Platform::PadState& current, uint32_t now);
    /// One press, unless its alias is held; or the motion (x, y), while the direction pad moves the pointer.
    void Press(const Output& out, int id, int alias, int x = 0, int y = 0);
    void Release(const Output& out, int id, int alias);

    uint32_t buttonRepeat = 50;  ///< The period, in ms, at which sticks and analog triggers are reported.
    uint32_t axisRepeat = 0;     ///< The same for the direction pad; 0 reports it whenever anything else is looked at.
    bool deadZoneEnabled = true;
    int fourDirDeadZone = 0;  ///< Within this distance of an axis, a stick's direction is straight.
    bool analogTriggers = false;

private:
    static constexpr int kAliasCount = 17;

    const JoystickControl& Control(int id) const { return controls[id - PadControl::First]; }
    int TypeOf(int id, int ownType) const { return Control(id).eventType ? Control(id).eventType : ownType; }
    int CodeOf(int id) const { return Control(id).code ? Control(id).code : id; }
    bool DirectionPadMovesPointer() const { return Control(PadControl::DirectionPadAsPointer).eventType != 0; }
    uint32_t HeldBits(const Platform::PadState& state) const;

    void AddReleases(const Output& out, uint32_t released);
    void AddDirectionPress(const Output& out, uint32_t held);
    void AddButtonPresses(const Output& out, uint32_t held);
    void AddAnalogTriggers(const Output& out, const Platform::PadState& state) const;
    void AddStick(const Output& out, int id, Platform::StickPosition stick, bool& active) const;

    std::array<JoystickControl, PadControl::kCount> controls{};
    std::array<bool, kAliasCount> aliasDown{};
    uint32_t nextButtonTick = 50;
    uint32_t nextAxisTick = 0;
    // Whether the stick has been reported since it was last centred.
    bool leftStickActive = false;
    bool rightStickActive = false;
};

}  // namespace Kv
