#pragma once

#include <array>
#include <optional>
#include <utility>

#include "platform/GamePads.h"

namespace Kv::Test {

/// Game pads that a test plugs in and moves. `Fixture` installs an empty set, which hides the machine's own.
class FedPads : public Platform::PadSource {
public:
    static FedPads& Installed() { return dynamic_cast<FedPads&>(*Platform::GetPadSource()); }

    /// Plugs the pad in, or changes its state.
    void Feed(int pad, Platform::PadState state) {
        state.packet = ++_packets;
        _states.at(pad) = state;
    }
    void Unplug(int pad) { _states.at(pad).reset(); }

    bool Read(int pad, Platform::PadState& state) override {
        state = _states.at(pad).value_or(state);
        return _states.at(pad).has_value();
    }
    void Vibrate(int pad, uint16_t left, uint16_t right) override { motors.at(pad) = {left, right}; }

    std::array<std::pair<int, int>, Platform::kPadCount> motors{};

private:
    std::array<std::optional<Platform::PadState>, Platform::kPadCount> _states;
    uint32_t _packets = 0;
};

}  // namespace Kv::Test
