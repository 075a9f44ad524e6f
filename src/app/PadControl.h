#pragma once

/// The controls of a game pad: what `JoystickXInput` remaps, and the codes that its events carry unless remapped.
namespace Kv::PadControl {

enum : int {
    First = 100,

    // The directions of a stick
    StickUp = 101,
    StickUpLeft = 102,
    StickLeft = 103,
    StickDownLeft = 104,
    StickDown = 105,
    StickDownRight = 106,
    StickRight = 107,
    StickUpRight = 108,
    StickCentred = 109,

    // The direction pad. A diagonal has no release of its own.
    UpReleased = 110,
    UpPressed = 111,
    UpLeftPressed = 113,
    LeftReleased = 114,
    LeftPressed = 115,
    DownLeftPressed = 117,
    DownReleased = 118,
    DownPressed = 119,
    DownRightPressed = 121,
    RightReleased = 122,
    RightPressed = 123,
    UpRightPressed = 125,

    StartReleased = 126,
    StartPressed = 127,
    BackReleased = 128,
    BackPressed = 129,
    LeftStickReleased = 130,
    LeftStickPressed = 131,
    RightStickReleased = 132,
    RightStickPressed = 133,
    LeftShoulderReleased = 134,
    LeftShoulderPressed = 135,
    RightShoulderReleased = 136,
    RightShoulderPressed = 137,
    AReleased = 138,
    APressed = 139,
    BReleased = 140,
    BPressed = 141,
    XReleased = 142,
    XPressed = 143,
    YReleased = 144,
    YPressed = 145,
    LeftTriggerReleased = 146,
    LeftTriggerPressed = 147,
    RightTriggerReleased = 148,
    RightTriggerPressed = 149,

    AnalogTriggers = 200,
    LeftStick = 203,
    RightStick = 204,
    /// While it is mapped to an event type, the direction pad sends motions of that type instead of button events.
    DirectionPadAsPointer = 205,

    Last = 249,
};

constexpr int kCount = Last - First + 1;

constexpr bool IsValid(int id) {
    return id >= First && id <= Last;
}

}  // namespace Kv::PadControl
