#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ComponentApi.h"

/// What the tests see of the two stand-in components, each of which exports its state as `StandInState`.
namespace Kv::Test {

using Lines = std::vector<std::string>;

/// A stand-in's picture, as 0xRRGGBB: every frame, row and column has its own colour, for 32 of each.
constexpr uint32_t StandInColor(int frame, int x, int y) {
    return ((frame * 40 + 24) & 0xF8) << 16 | (y * 8 & 0xF8) << 8 | (x * 8 & 0xF8);
}

class Recorder {
public:
    template <typename... Parts>
    void Note(std::string line, const Parts&... parts) {
        ((line += " " + TextOf(parts)), ...);
        const std::lock_guard lock(_mutex);
        _lines.push_back(std::move(line));
    }

    /// What the stand-in was sent since the last call.
    Lines Heard() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_lines, {});
    }

private:
    static std::string TextOf(const std::string& text) { return text; }
    static std::string TextOf(long long number) { return std::to_string(number); }

    std::mutex _mutex;
    Lines _lines;
};

struct StandInMovie {
    template <typename Record, typename... Fields>
    void Notify(uint32_t code, Fields... fields) const {
        const Record record{{window, 0, code}, fields...};
        if (listener) listener(window, value, &record.header);
    }
    void Redraw(int x, int y, int w, int h) const { Notify<KvRedrawNotification>(5110, x, y, x + w, y + h); }
    void Command(const char* name, const char* args) const { Notify<KvCommandNotification>(4862, name, args); }
    void Call(const char* request) const { Notify<KvCallNotification>(5115, request); }

    KvWindow window = 0;
    KvWindowCreation creation{};
    KvMovieListener listener = nullptr;
    intptr_t value = 0;
    int frame = 0;
    intptr_t background = 0, loop = 0;
    bool playing = false;
    std::vector<uint32_t> painted = {};
};

struct FlashStandIn : Recorder {
    StandInMovie& Newest() { return movies.rbegin()->second; }

    uint32_t version = 0x09001C02;
    bool installed = true, starts = true, makesWindows = true, deliversFrames = true, answersCalls = true;
    int totalFrames = 4;
    uint32_t alpha = 0xFF;
    /// Added to both sides of the bitmaps that it hands out.
    int bitmapGrowth = 0;
    std::set<uint32_t> failingMessages;
    /// Runs at the end of each message.
    std::function<void(uint32_t message)> afterMessage;

    std::map<KvWindow, StandInMovie> movies;
    int liveBitmaps = 0;
    /// As hooked.
    KvHostServices host{};
};

struct AdStandIn : Recorder {
    void Report(uint32_t status, uint32_t value = 0) const { callback(status, value, context); }

    bool makesPlacements = true, deliversPictures = true;
    int frame = 0;
    uint32_t properties = 0;
    /// To every question of yes or no.
    int answer = 1;

    KvAdStatusCallback callback = nullptr;
    void* context = nullptr;
};

}  // namespace Kv::Test
