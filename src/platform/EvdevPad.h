#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/GamePads.h"

namespace Kv::Platform {

/// One open event device that speaks the kernel's game-pad codes.
class EvdevPad {
public:
    /// Null when the device does not open, or is no game pad.
    static std::unique_ptr<EvdevPad> Open(const std::string& path);

    explicit EvdevPad(int descriptor) : _descriptor(descriptor) {}
    EvdevPad(const EvdevPad&) = delete;
    EvdevPad& operator=(const EvdevPad&) = delete;
    /// Closing also stops the motors.
    ~EvdevPad();

    /// Takes in what the device has reported, without waiting. False once it is unplugged.
    bool Update();
    /// As of the last complete report. The packet number stays 0.
    const PadState& State() const { return _complete; }
    void Vibrate(uint16_t left, uint16_t right);

private:
    struct AxisRange {
        int minimum;
        int maximum;
    };

    void AskWholeState();
    void TakeRecord(int type, int code, int value);
    void TakeKey(int code, bool down);
    void TakeAxis(int code, int value);

    const int _descriptor;
    std::map<int, AxisRange> _axes;
    PadState _pending;
    PadState _complete;
    bool _recordsLost = false;
    int16_t _rumbleEffect = -1;
};

}  // namespace Kv::Platform
