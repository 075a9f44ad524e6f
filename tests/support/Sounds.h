#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace Kv::Test {

/// Writes a WAV file, in the format that the application opens the mixer with, whose every sample is `level`.
void WriteWav(const std::filesystem::path& path, int ms = 1000, int16_t level = 8000);

/// Writes an Ogg Vorbis file: a quarter of a second of a tone whose peak is about 16384.
void WriteOgg(const std::filesystem::path& path);

/// Listens to what the open mixer puts out. The mixer runs in real time, whatever the library's clock does.
class MixerTap {
public:
    /// Aligned so that it is atomic without a lock.
    struct alignas(8) Peak {
        int left;
        int right;
    };

    MixerTap();
    MixerTap(const MixerTap&) = delete;
    MixerTap& operator=(const MixerTap&) = delete;
    ~MixerTap();

    /// The largest samples of a buffer that is mixed after this call.
    Peak NextPeak();
    /// The sample frames mixed since the tap was made in which anything sounded. This does not depend on how fast the
    /// mixer runs.
    int SoundingFrames() const { return _soundingFrames; }

private:
    static void OnMixed(void* tap, uint8_t* stream, int bytes);

    std::atomic<int> _buffers = 0;
    std::atomic<int> _soundingFrames = 0;
    std::atomic<Peak> _lastPeak;
};

}  // namespace Kv::Test
