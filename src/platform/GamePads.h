#pragma once

#include <cstdint>
#include <memory>

namespace Kv::Platform {

constexpr int kPadCount = 4;

namespace PadBit {
enum : uint16_t {
    Up = 1 << 0,
    Down = 1 << 1,
    Left = 1 << 2,
    Right = 1 << 3,
    Start = 1 << 4,
    Back = 1 << 5,
    LeftStick = 1 << 6,
    RightStick = 1 << 7,
    LeftShoulder = 1 << 8,
    RightShoulder = 1 << 9,
    A = 1 << 12,
    B = 1 << 13,
    X = 1 << 14,
    Y = 1 << 15,
};
}  // namespace PadBit

/// Right and up are positive.
struct StickPosition {
    int16_t x = 0;
    int16_t y = 0;

    bool operator==(const StickPosition&) const = default;
};

struct PadState {
    uint32_t packet = 0;   ///< Changes when, and only when, anything else does.
    uint16_t buttons = 0;  ///< `PadBit`s.
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    StickPosition leftStick;
    StickPosition rightStick;

    bool operator==(const PadState&) const = default;
};

/// Where game pads come from. `pad` is 0 to `kPadCount` - 1. Used by one thread.
class PadSource {
public:
    virtual ~PadSource() = default;

    /// False, with `state` untouched, when no pad is in that place.
    virtual bool Read(int pad, PadState& state) = 0;
    /// The motors keep these speeds until the next call. The left one is the heavy one.
    virtual void Vibrate(int pad, uint16_t left, uint16_t right) = 0;
};

/// The machine's own pads, unless replaced. Null after `ReplacePadSource(nullptr)`.
PadSource* GetPadSource();
void ReplacePadSource(std::unique_ptr<PadSource> source);

}  // namespace Kv::Platform
