/*
 * Makes sound files for tests and measures what the mixer plays. The WAV is built in memory from
 * nested chunks, and the Ogg is copied from the source tree. The tap hangs on the mixer's post-mix
 * callback, which leaves its results in atomics for the waiting test to read.
 */
#include "support/Sounds.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "support/Fixture.h"
#include "support/Paths.h"

namespace Kv::Test {
namespace {

std::string LittleEndian(uint32_t value, int bytes) {
    std::string result;
    for (int i = 0; i < bytes; ++i) result += static_cast<char>(value >> (8 * i));
    return result;
}

}  // namespace

void WriteWav(const std::filesystem::path& path, int ms, int16_t level) {
    constexpr int kRate = 22050;
    constexpr int kFrameBytes = 4;

    std::string samples;
    // Dividing before doubling keeps the count even, so the data holds whole stereo frames: 10 ms
    // make 220 frames, or 440 samples.
    for (int i = 0; i < kRate * ms / 1000 * 2; ++i) samples += LittleEndian(level, 2);
    const std::string format = LittleEndian(1, 2) + LittleEndian(2, 2) + LittleEndian(kRate, 4) +
                               LittleEndian(kRate * kFrameBytes, 4) + LittleEndian(kFrameBytes, 2) +
                               LittleEndian(16, 2);
    const auto chunk = [](const char* id, const std::string& body) { return id + LittleEndian(body.size(), 4) + body; };
    Fixture::WriteFile(path, chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", samples)));
}

void WriteOgg(const std::filesystem::path& path) {
    Fixture::WriteFile(path, Fixture::ReadFile(SourceDir() / "tests/data/tone.ogg"));
}

MixerTap::MixerTap() {
    Mix_SetPostMix(OnMixed, this);
}

MixerTap::~MixerTap() {
    Mix_SetPostMix(nullptr, nullptr);
}

MixerTap::Peak MixerTap::NextPeak() {
    // The buffer being mixed right now may predate the call.
    const int wanted = _buffers + 2;
    // With 5 buffers counted, the sixth may be under way already, so this waits for the seventh.
    // If the wait gives up, the test fails but still gets the last peak stored.
    EXPECT_TRUE(Fixture::WaitUntil([&] { return _buffers >= wanted; }));
    return _lastPeak;
}

// NOLINTNEXTLINE(readability-non-const-parameter): the mixer gives its callbacks a writable buffer.
void MixerTap::OnMixed(void* tap, uint8_t* stream, int bytes) {
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    Peak peak{0, 0};
    int sounding = 0;
    for (int i = 0; i + 1 < bytes / 2; i += 2) {
        peak.left = std::max(peak.left, std::abs(samples[i]));
        peak.right = std::max(peak.right, std::abs(samples[i + 1]));
        sounding += samples[i] != 0 || samples[i + 1] != 0;
    }
    MixerTap& self = *static_cast<MixerTap*>(tap);
    self._lastPeak = peak;
    self._soundingFrames += sounding;
    // Counted last, so that whoever sees the new count also finds this buffer's peak or a later
    // one.
    ++self._buffers;
}

}  // namespace Kv::Test
