#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/GamePads.h"

namespace Kv::Platform {

class EvdevPad;

/// The game pads among the kernel's event devices. A pad takes the first free place and keeps it until it is unplugged.
class EvdevPads : public PadSource {
public:
    /// Looks for new devices in `folder` when it is read, at most once in `scanInterval`.
    EvdevPads(std::string folder, std::chrono::milliseconds scanInterval);
    ~EvdevPads() override;

    bool Read(int pad, PadState& state) override;
    void Vibrate(int pad, uint16_t left, uint16_t right) override;

private:
    struct Place {
        std::unique_ptr<EvdevPad> device;
        std::string path;
        PadState reported;
    };

    void ScanWhenDue();
    void Consider(const std::string& path);

    const std::string _folder;
    const std::chrono::milliseconds _scanInterval;
    std::chrono::steady_clock::time_point _nextScan;
    std::array<Place, kPadCount> _places;
    /// What is no pad or did not open, with the time its node last changed. Opening a device can take a whole frame.
    std::map<std::string, int64_t> _passedOver;
};

}  // namespace Kv::Platform
