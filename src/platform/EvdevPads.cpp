/*
 * Keeps game pads in numbered places, and looks for new ones in the course of `Read`. A read scans
 * when that is due, brings the place's device up to date, frees the place if the device is gone,
 * and otherwise numbers the state that it hands out.
 */
#include "platform/EvdevPads.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/EvdevPad.h"

namespace Kv::Platform {
namespace {

std::set<std::string> ListEventDevices(const std::string& folder) {
    namespace fs = std::filesystem;
    std::set<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with("event")) paths.insert(entry->path().string());
    }
    return paths;
}

/// In nanoseconds. A new node changes once more when the user is given access to it.
int64_t ChangeTime(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_ctim.tv_sec * int64_t{1'000'000'000} + status.st_ctim.tv_nsec;
}

}  // namespace

EvdevPads::EvdevPads(std::string folder, std::chrono::milliseconds scanInterval)
    : _folder(std::move(folder)), _scanInterval(scanInterval) {}

EvdevPads::~EvdevPads() = default;

bool EvdevPads::Read(int pad, PadState& state) {
    ScanWhenDue();
    Place& place = _places.at(pad);
    if (place.device && !place.device->Update()) place.device.reset();
    if (!place.device) return false;

    PadState now = place.device->State();
    // Taking over the last number first keeps it from counting as a difference. It also runs on
    // when another pad takes the place.
    now.packet = place.reported.packet;
    if (now != place.reported) ++now.packet;
    state = place.reported = now;
    return true;
}

void EvdevPads::Vibrate(int pad, uint16_t left, uint16_t right) {
    if (const auto& device = _places.at(pad).device) device->Vibrate(left, right);
}

void EvdevPads::ScanWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    // `_nextScan` starts at the clock's epoch, so the first read scans at once.
    if (now < _nextScan) return;
    _nextScan = now + _scanInterval;

    std::set<std::string> paths = ListEventDevices(_folder);
    for (Place& place : _places) {
        // Erasing the paths in use leaves only unplaced devices for `Consider`. A path that is no
        // longer listed frees its place.
        if (place.device && paths.erase(place.path) == 0) place.device.reset();
    }
    for (const std::string& path : paths) Consider(path);
}

void EvdevPads::Consider(const std::string& path) {
    auto* const place = std::ranges::find_if(_places, [](const Place& each) { return !each.device; });
    if (place == _places.end()) return;

    // Taken before the open, so that access granted meanwhile shows as a newer time and the next
    // scan tries again.
    const int64_t changed = ChangeTime(path);
    if (const auto seen = _passedOver.find(path); seen != _passedOver.end() && seen->second == changed) return;

    place->device = EvdevPad::Open(path);
    place->path = path;
    if (!place->device) _passedOver[path] = changed;
}

}  // namespace Kv::Platform
